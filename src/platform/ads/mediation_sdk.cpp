/*
 * Simulates a mediation SDK by turning each request into a queued answer that later raises events.
 * Public calls record themselves, decide what can be decided at once and pass the rest to `later`;
 * `frame` runs the answers that are due, and these may queue further ones, such as the closing of
 * an ad that has just opened. Readiness flags link loads to shows, and a self-renewing look keeps
 * a rewarded video on offer after `init`. Answers capture `this` and read the settings when they
 * run, so a setting changed during the delay can alter the outcome.
 */
#include "platform/ads/mediation_sdk.h"

#include <fmt/format.h>

#include "platform/ads/ad_screen.h"
#include "platform/device/device.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER_STATICS(ads::MediationSdk)

namespace ads {

MediationSdk::MediationSdk(eng::World& world) : world_(world) {}

// An ad still open when the world ends closes with it.
MediationSdk::~MediationSdk() {
  AdScreen::closed();
}

// Must run after the close answer has been queued, because the callback finds that answer by name.
// The prefix and event name have to match the label built in `later`, or there would be nothing to
// hurry.
void MediationSdk::showOnScreen(const char* kind, const MediationEventBase& closeEvent) {
  AdScreen::opened(kind, world_.time.realTime + watchTime,
                   [this, event = "MediationSdk " + closeEvent.name()] {
                     answers_.hurry(event, world_.time.realTime);
                   });
}

MediationSdk& MediationSdk::Agent() {
  return eng::World::current().service<MediationSdk>();
}

void MediationSdk::frame() {
  answers_.runDue(world_.time.realTime);
}

void MediationSdk::later(float delay, const MediationEventBase& event,
                         AdAnswerQueue::Answer answer) {
  answers_.schedule(world_.time.realTime + delay, "MediationSdk " + event.name(),
                    std::move(answer));
}

// The first matching reason wins, so an uninitialised SDK with `noFill` set reports the missing
// initialisation. Callers treat code 0 as an ad found.
MediationError MediationSdk::loadProblem() const {
  if (!initialized_)
    return {kMediationNotInitialized,
            "the SDK is not initialised: call init with the application key before loading"};
  if (!eng::Device::networkReachable)
    return {kMediationNoConnection, "no network connection (Device.networkReachable is false)"};
  if (noFill) return {kMediationNoFill, "no fill: no ad for this request (MediationSdk.noFill)"};
  if (failToLoad) return {kMediationLoadFailed, "the load failed (MediationSdk.failToLoad)"};
  return {};
}

MediationError MediationSdk::showFailedError() {
  return {kMediationShowFailed, "the show failed (MediationSdk.failToShow)"};
}

void MediationSdk::logShown(std::string_view kind, const std::string& placement) {
  eng::Log::info(fmt::format("MediationSdk: showing {} ad, placement {}", kind, placement));
}

void MediationSdk::validateIntegration() {
  calls.push_back("validateIntegration");
  eng::Log::info("MediationSdk: integration valid (simulated source, no adapters needed)");
}

void MediationSdk::init(const std::string& appKey) {
  calls.push_back("init " + appKey);
  if (appKey.empty()) {
    eng::Log::error(
        "MediationSdk: init refused: the application key is empty; pass the key the ad "
        "dashboard gave the application");
    return;
  }
  // A repeated call is recorded but changes nothing, even with another key, so the first look for
  // a rewarded video is not started twice.
  if (initialized_) return;
  initialized_ = true;
  lookForRewardedVideo(responseDelay);
}

void MediationSdk::loadInterstitial() {
  calls.push_back("loadInterstitial");
  // A request while one is on its way joins it: one answer.
  if (interstitialLoading_) return;
  interstitialLoading_ = true;
  later(responseDelay, onInterstitialAdReadyEvent, [this] {
    // Cleared before any event is raised, so a failure handler can call loadInterstitial again and
    // have a new request queued instead of joining this finished one.
    interstitialLoading_ = false;
    if (MediationError problem = loadProblem(); problem.code != 0) {
      onInterstitialAdLoadFailedEvent.raise(problem);
      return;
    }
    // Set before the event, so a ready handler can show the interstitial straight away.
    interstitialReady_ = true;
    onInterstitialAdReadyEvent.raise();
  });
}

void MediationSdk::showInterstitial() {
  calls.push_back("showInterstitial");
  if (!interstitialReady_ || failToShow) {
    // The error is chosen before the flag is cleared below, since the flag tells a forced failure
    // from a missing ad.
    const MediationError error =
        interstitialReady_ ? showFailedError()
                           : MediationError{kMediationNotReady,
                                            "no interstitial is ready: load one and wait for "
                                            "InterstitialAdReadyEvent"};
    // A failed show also uses up the ad, so another load is needed before the next attempt.
    interstitialReady_ = false;
    later(responseDelay, onInterstitialAdShowFailedEvent,
          [this, error] { onInterstitialAdShowFailedEvent.raise(error); });
    return;
  }
  interstitialReady_ = false;
  logShown("interstitial", kInterstitialPlacement);
  later(responseDelay, onInterstitialAdOpenedEvent, [this] {
    onInterstitialAdOpenedEvent.raise();
    onInterstitialAdShowSucceededEvent.raise();
    if (clickAds) onInterstitialAdClickedEvent.raise();
    later(watchTime, onInterstitialAdClosedEvent, [this] {
      AdScreen::closed();
      eng::Log::info("MediationSdk: interstitial ad closed");
      onInterstitialAdClosedEvent.raise();
    });
    // Comes after the opening events and after the close answer is queued, which the screen's
    // callback looks up by name.
    showOnScreen("interstitial", onInterstitialAdClosedEvent);
  });
}

// At most one look is waiting at a time; further calls are ignored until it has run.
void MediationSdk::lookForRewardedVideo(float delay) {
  if (rewardedVideoLookedFor_) return;
  rewardedVideoLookedFor_ = true;
  later(delay, onRewardedVideoAvailabilityChangedEvent, [this] {
    // Has to be cleared before the retry below, which would otherwise return at once and end the
    // search. With a delay of 1 and no network, looks come at about 1, 3 and 5 seconds after
    // `init`.
    rewardedVideoLookedFor_ = false;
    const bool found = loadProblem().code == 0;
    setRewardedVideoAvailable(found);
    if (!found) lookForRewardedVideo(kRewardedVideoRecheck);
  });
}

void MediationSdk::setRewardedVideoAvailable(bool available) {
  // Only a change is announced, so repeated failed looks raise nothing.
  if (available == rewardedVideoAvailable_) return;
  rewardedVideoAvailable_ = available;
  onRewardedVideoAvailabilityChangedEvent.raise(available);
}

void MediationSdk::showRewardedVideo() {
  calls.push_back("showRewardedVideo");
  if (!rewardedVideoAvailable_ || failToShow) {
    const MediationError error =
        rewardedVideoAvailable_ ? showFailedError()
                                : MediationError{kMediationNotReady,
                                                 "no rewarded video is available: wait for "
                                                 "RewardedVideoAvailabilityChangedEvent(true)"};
    // Unlike an interstitial, the video stays available after a forced failure and can be shown
    // again without a new look.
    later(responseDelay, onRewardedVideoAdShowFailedEvent,
          [this, error] { onRewardedVideoAdShowFailedEvent.raise(error); });
    return;
  }
  // Written directly instead of through setRewardedVideoAvailable, because the event must wait
  // until the ad opens. From here on isRewardedVideoAvailable already returns false, and a second
  // show fails.
  rewardedVideoAvailable_ = false;
  logShown("rewarded video", kRewardedVideoPlacement);
  const MediationPlacement placement{kRewardedVideoPlacement, "Coins", 10};
  later(responseDelay, onRewardedVideoAdOpenedEvent, [this, placement] {
    onRewardedVideoAdOpenedEvent.raise();
    onRewardedVideoAvailabilityChangedEvent.raise(false);
    onRewardedVideoAdStartedEvent.raise();
    if (clickAds) onRewardedVideoAdClickedEvent.raise(placement);
    later(watchTime, onRewardedVideoAdClosedEvent, [this, placement] {
      AdScreen::closed();
      onRewardedVideoAdEndedEvent.raise();
      // Read once, so the log line and the reward decision agree.
      const bool skipped = skipAds;
      eng::Log::info(fmt::format("MediationSdk: rewarded video ad closed, {}",
                                 skipped ? "skipped" : "completed"));
      if (!skipped) onRewardedVideoAdRewardedEvent.raise(placement);
      onRewardedVideoAdClosedEvent.raise();
      // The search resumes only after the closed event, so no new video is announced while this
      // one is open.
      lookForRewardedVideo(responseDelay);
    });
    showOnScreen("rewarded video", onRewardedVideoAdClosedEvent);
  });
}

void MediationSdk::loadBanner(MediationBannerSize size, MediationBannerPosition position) {
  calls.push_back(fmt::format("loadBanner {} {}", toString(size), toString(position)));
  // The load carries the counter's value at request time. If destroyBanner raises it from 0 to 1
  // meanwhile, 0 no longer matches and the answer is dropped without an event, while a load
  // requested afterwards carries 1 and goes through.
  later(responseDelay, onBannerAdLoadedEvent, [this, load = bannerLoads_] {
    if (load != bannerLoads_) return;  // destroyed since
    if (MediationError problem = loadProblem(); problem.code != 0) {
      onBannerAdLoadFailedEvent.raise(problem);
      return;
    }
    // Loading again while a banner is up raises the loaded event but does not log a second
    // showing.
    if (!bannerShown_) logShown("banner", kBannerPlacement);
    bannerShown_ = true;
    onBannerAdLoadedEvent.raise();
    if (!clickAds) return;
    onBannerAdClickedEvent.raise();
    onBannerAdScreenPresentedEvent.raise();
    later(watchTime, onBannerAdScreenDismissedEvent, [this] {
      onBannerAdScreenDismissedEvent.raise();
      onBannerAdLeftApplicationEvent.raise();
    });
  });
}

void MediationSdk::destroyBanner() {
  calls.push_back("destroyBanner");
  // Raised even with no banner shown, since a load may still be waiting.
  ++bannerLoads_;
  if (bannerShown_) eng::Log::info("MediationSdk: banner ad removed");
  bannerShown_ = false;
}

size_t MediationSdk::handlerCount() const {
  size_t count = 0;
  for (const MediationEventBase* event : events_) count += event->handlerCount();
  return count;
}

void MediationSdk::removeHandlersOf(const eng::Component* owner) {
  // Walks every event that joined the list on construction, so a new event is covered without a
  // change here.
  for (MediationEventBase* event : events_) event->removeHandlersOf(owner);
}

}  // namespace ads
