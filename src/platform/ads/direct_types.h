#pragma once
// The enumerations and the metadata record of the direct ad network's operations and events.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ads {

enum class DirectInitializationError { InvalidArgument, NoConnection };
enum class DirectLoadError { NotInitialized, InvalidArgument, NoConnection, NoFill, InternalError };
enum class DirectShowError { NotReady, InternalError };
enum class DirectShowCompletionState { Completed, Skipped };
enum class DirectBannerPosition {
  TopLeft,
  TopCenter,
  TopRight,
  BottomLeft,
  BottomCenter,
  BottomRight,
  Center
};

std::string_view toString(DirectInitializationError error);
std::string_view toString(DirectLoadError error);
std::string_view toString(DirectShowError error);
std::string_view toString(DirectShowCompletionState state);
std::string_view toString(DirectBannerPosition position);

// One metadata record: a category and key/value pairs, sent with DirectAdNetwork::SetMetaData.
class MetaData {
 public:
  explicit MetaData(std::string category) : category_(std::move(category)) {}
  // A key set twice keeps its first place and takes the new value.
  void Set(const std::string& key, const std::string& value);
  const std::string& category() const { return category_; }
  const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

 private:
  std::string category_;
  std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace ads
