/*
 * Gives the text names of the banner enumerations; the size switch names each enumerator.
 */
#include "platform/ads/mediation_types.h"

namespace ads {

std::string_view toString(MediationBannerSize size) {
  switch (size) {
    case MediationBannerSize::Banner:
      return "BANNER";
    case MediationBannerSize::Large:
      return "LARGE";
    case MediationBannerSize::Rectangle:
      return "RECTANGLE";
    case MediationBannerSize::Smart:
      return "SMART";
  }
  // Reached only when the value matches no enumerator, for example after a cast.
  return "?";
}

std::string_view toString(MediationBannerPosition position) {
  return position == MediationBannerPosition::Top ? "TOP" : "BOTTOM";
}

}  // namespace ads
