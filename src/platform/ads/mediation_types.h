#pragma once
// The records and enumerations of the mediation SDK's operations and events.
#include <string>
#include <string_view>

namespace ads {

// The ad placement an event concerns; rewarded placements carry their reward.
struct MediationPlacement {
  std::string placementName;
  std::string rewardName;
  int rewardAmount = 0;
};

struct MediationError {
  int code = 0;
  std::string description;
};

// Codes of the errors the simulated SDK reports.
enum MediationErrorCode : int {
  kMediationNotInitialized = 1,
  kMediationNoConnection = 2,
  kMediationNoFill = 3,
  kMediationLoadFailed = 4,
  kMediationNotReady = 5,
  kMediationShowFailed = 6,
};

enum class MediationBannerSize { Banner, Large, Rectangle, Smart };
enum class MediationBannerPosition { Top, Bottom };

std::string_view toString(MediationBannerSize size);          // "BANNER", "LARGE", ...
std::string_view toString(MediationBannerPosition position);  // "TOP", "BOTTOM"

}  // namespace ads
