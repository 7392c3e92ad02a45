// Demand-only instances of the mediation SDK: interstitials and rewarded videos loaded and shown
// by instance id, outside the mediated waterfall. Same timing and settings as the mediated ads.
#include <fmt/format.h>

#include "platform/ads/ad_screen.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/runtime/log.h"

namespace ads {

namespace {

// The code is the same for every kind of ad; `kind` and the id go only into the message.
MediationError notLoaded(std::string_view kind, const std::string& instanceId) {
  return {kMediationNotReady,
          fmt::format("no {} is loaded for instance '{}': load it and wait for its event first",
                      kind, instanceId)};
}

}  // namespace

void MediationSdk::loadInterstitialDemandOnly(const std::string& instanceId) {
  calls.push_back("loadInterstitialDemandOnly " + instanceId);
  // The ready event only labels the queued answer. Which event is raised is settled inside, when
  // the answer runs, so a network lost during the delay still makes the load fail.
  later(responseDelay, onInterstitialAdReadyDemandOnlyEvent, [this, instanceId] {
    if (MediationError problem = loadProblem(); problem.code != 0) {
      onInterstitialAdLoadFailedDemandOnlyEvent.raise(instanceId, problem);
      return;
    }
    // The id goes in before the event is raised, so a handler may show the ad at once. Loading the
    // same id twice raises the event twice but leaves one ad to show.
    interstitialInstances_.insert(instanceId);
    onInterstitialAdReadyDemandOnlyEvent.raise(instanceId);
  });
}

void MediationSdk::showInterstitialDemandOnly(const std::string& instanceId) {
  calls.push_back("showInterstitialDemandOnly " + instanceId);
  // Erasing both tests for the ad and uses it up: after one load, a second show erases 0 entries
  // and fails as not ready. The ad is gone even when `failToShow` then makes the show fail.
  const bool loaded = interstitialInstances_.erase(instanceId) > 0;
  if (!loaded || failToShow) {
    const MediationError error = loaded ? showFailedError() : notLoaded("interstitial", instanceId);
    // The error is captured by value because the reason is fixed now; changing `failToShow` before
    // the answer runs no longer matters.
    later(responseDelay, onInterstitialAdShowFailedDemandOnlyEvent, [this, instanceId, error] {
      onInterstitialAdShowFailedDemandOnlyEvent.raise(instanceId, error);
    });
    return;
  }
  logShown("demand-only interstitial", instanceId);
  later(responseDelay, onInterstitialAdOpenedDemandOnlyEvent, [this, instanceId] {
    onInterstitialAdOpenedDemandOnlyEvent.raise(instanceId);
    if (clickAds) onInterstitialAdClickedDemandOnlyEvent.raise(instanceId);
    // Queued from inside the opening answer, so the watch time counts from the opening: with a
    // delay of 1 and a watch time of 5, the ad closes about 6 seconds after the request.
    later(watchTime, onInterstitialAdClosedDemandOnlyEvent, [this, instanceId] {
      AdScreen::closed();
      onInterstitialAdClosedDemandOnlyEvent.raise(instanceId);
    });
    showOnScreen("interstitial", onInterstitialAdClosedDemandOnlyEvent);
  });
}

void MediationSdk::loadRewardedVideoDemandOnly(const std::string& instanceId) {
  calls.push_back("loadRewardedVideoDemandOnly " + instanceId);
  later(responseDelay, onRewardedVideoAdLoadedDemandOnlyEvent, [this, instanceId] {
    if (MediationError problem = loadProblem(); problem.code != 0) {
      onRewardedVideoAdLoadFailedDemandOnlyEvent.raise(instanceId, problem);
      return;
    }
    // Rewarded videos have a set of their own, so one id can hold an interstitial and a rewarded
    // video at the same time.
    rewardedVideoInstances_.insert(instanceId);
    onRewardedVideoAdLoadedDemandOnlyEvent.raise(instanceId);
  });
}

void MediationSdk::showRewardedVideoDemandOnly(const std::string& instanceId) {
  calls.push_back("showRewardedVideoDemandOnly " + instanceId);
  // As with interstitials, the ad is taken whether or not the show then succeeds.
  const bool loaded = rewardedVideoInstances_.erase(instanceId) > 0;
  if (!loaded || failToShow) {
    const MediationError error =
        loaded ? showFailedError() : notLoaded("rewarded video", instanceId);
    later(responseDelay, onRewardedVideoAdShowFailedDemandOnlyEvent, [this, instanceId, error] {
      onRewardedVideoAdShowFailedDemandOnlyEvent.raise(instanceId, error);
    });
    return;
  }
  logShown("demand-only rewarded video", instanceId);
  later(responseDelay, onRewardedVideoAdOpenedDemandOnlyEvent, [this, instanceId] {
    onRewardedVideoAdOpenedDemandOnlyEvent.raise(instanceId);
    if (clickAds) onRewardedVideoAdClickedDemandOnlyEvent.raise(instanceId);
    later(watchTime, onRewardedVideoAdClosedDemandOnlyEvent, [this, instanceId] {
      AdScreen::closed();
      // `skipAds` is read when the ad closes, not when it was requested, so it can still be
      // changed while the ad is open. The reward comes before the closed event, so a closed
      // handler already knows whether it was earned.
      if (!skipAds) onRewardedVideoAdRewardedDemandOnlyEvent.raise(instanceId);
      onRewardedVideoAdClosedDemandOnlyEvent.raise(instanceId);
    });
    showOnScreen("rewarded video", onRewardedVideoAdClosedDemandOnlyEvent);
  });
}

}  // namespace ads
