/*
 * Turns the direct ad network's enumerations into short names and keeps the key/value pairs of a
 * metadata record. The names are views of string literals, so they stay valid for the whole run
 * and nobody has to own them. Each function depends on its argument alone; the one piece of state
 * here is the entry list inside a MetaData.
 */
#include "platform/ads/direct_types.h"

#include <algorithm>

namespace ads {

std::string_view toString(DirectInitializationError error) {
  // With two enumerators a single test is enough; a third one added to the enum would be reported
  // as NoConnection until it gets a case here.
  return error == DirectInitializationError::InvalidArgument ? "InvalidArgument" : "NoConnection";
}

std::string_view toString(DirectLoadError error) {
  switch (error) {
    case DirectLoadError::NotInitialized:
      return "NotInitialized";
    case DirectLoadError::InvalidArgument:
      return "InvalidArgument";
    case DirectLoadError::NoConnection:
      return "NoConnection";
    case DirectLoadError::NoFill:
      return "NoFill";
    case DirectLoadError::InternalError:
      return "InternalError";
  }
  // Reached when the value matches no enumerator, for example after a cast from an integer.
  return "?";
}

std::string_view toString(DirectShowError error) {
  return error == DirectShowError::NotReady ? "NotReady" : "InternalError";
}

std::string_view toString(DirectShowCompletionState state) {
  return state == DirectShowCompletionState::Completed ? "Completed" : "Skipped";
}

std::string_view toString(DirectBannerPosition position) {
  switch (position) {
    case DirectBannerPosition::TopLeft:
      return "TopLeft";
    case DirectBannerPosition::TopCenter:
      return "TopCenter";
    case DirectBannerPosition::TopRight:
      return "TopRight";
    case DirectBannerPosition::BottomLeft:
      return "BottomLeft";
    case DirectBannerPosition::BottomCenter:
      return "BottomCenter";
    case DirectBannerPosition::BottomRight:
      return "BottomRight";
    case DirectBannerPosition::Center:
      return "Center";
  }
  return "?";
}

void MetaData::Set(const std::string& key, const std::string& value) {
  // A linear search over a vector keeps the order of first insertion: setting a=1, b=2, then a=3
  // leaves a=3, b=2.
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&key](const auto& entry) { return entry.first == key; });
  if (it != entries_.end())
    it->second = value;
  else
    entries_.emplace_back(key, value);
}

}  // namespace ads
