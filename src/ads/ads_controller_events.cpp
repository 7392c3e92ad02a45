// The controller's SDK event handlers: their registration with the mediation SDK, the log line
// of every event, and the few events that change something.
#include <fmt/format.h>

#include <algorithm>

#include "ads/ads_controller.h"
#include "platform/ads/direct_ad_network.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/runtime/log.h"
#include "platform/runtime/world.h"

using ads::DirectAdNetwork;
using ads::MediationSdk;

namespace {

// The values of an event's log line, by the event's arguments.
std::string values() {
  // An event without arguments adds nothing after its name in the log line.
  return {};
}
// Each fragment starts with its own comma, so it can follow the event name or another fragment
// directly: true gives ", value: true".
std::string values(bool available) {
  return fmt::format(", value: {}", available);
}
std::string values(const ads::MediationError& e) {
  return fmt::format(", code: {}, description: {}", e.code, e.description);
}
std::string values(const std::string& instance) {
  return fmt::format(", instance: {}", instance);
}
// Joins the two fragments above: instance "a" with code 3 and description "none" gives ",
// instance: a, code: 3, description: none".
std::string values(const std::string& instance, const ads::MediationError& e) {
  return values(instance) + values(e);
}
// A clicked rewarded video names its reward; only a rewarded one also logs the amount.
std::string values(const ads::MediationPlacement& p) {
  return fmt::format(", rewardName: {}", p.rewardName);
}

}  // namespace

// Every event the controller only logs, and the events it acts on, each with one handler.
void AdsController::RegisterMediationCallbacks() {
  MediationSdk& sdk = MediationSdk::Agent();
  // Keep an event in either this list or the registrations below, not both: the handlers below
  // write their own log line, so it would be logged twice.
  logOnly(
      sdk.onRewardedVideoAvailabilityChangedEvent, sdk.onRewardedVideoAdOpenedEvent,
      sdk.onRewardedVideoAdClosedEvent, sdk.onRewardedVideoAdStartedEvent,
      sdk.onRewardedVideoAdEndedEvent, sdk.onRewardedVideoAdShowFailedEvent,
      sdk.onRewardedVideoAdClickedEvent, sdk.onRewardedVideoAdLoadedDemandOnlyEvent,
      sdk.onRewardedVideoAdLoadFailedDemandOnlyEvent, sdk.onRewardedVideoAdOpenedDemandOnlyEvent,
      sdk.onRewardedVideoAdRewardedDemandOnlyEvent, sdk.onRewardedVideoAdClosedDemandOnlyEvent,
      sdk.onRewardedVideoAdShowFailedDemandOnlyEvent, sdk.onRewardedVideoAdClickedDemandOnlyEvent,
      sdk.onInterstitialAdShowSucceededEvent, sdk.onInterstitialAdShowFailedEvent,
      sdk.onInterstitialAdClickedEvent, sdk.onInterstitialAdOpenedEvent,
      sdk.onInterstitialAdReadyDemandOnlyEvent, sdk.onInterstitialAdLoadFailedDemandOnlyEvent,
      sdk.onInterstitialAdShowFailedDemandOnlyEvent, sdk.onInterstitialAdClickedDemandOnlyEvent,
      sdk.onInterstitialAdOpenedDemandOnlyEvent, sdk.onInterstitialAdClosedDemandOnlyEvent,
      sdk.onBannerAdClickedEvent, sdk.onBannerAdScreenPresentedEvent,
      sdk.onBannerAdScreenDismissedEvent, sdk.onBannerAdLeftApplicationEvent);
  // Passing this as the owner is what lets onDestroy take these handlers away with
  // removeHandlersOf.
  sdk.onRewardedVideoAdRewardedEvent.add(this, &AdsController::RewardedVideoAdRewardedEvent);
  sdk.onInterstitialAdReadyEvent.add(this, &AdsController::InterstitialAdReadyEvent);
  sdk.onInterstitialAdLoadFailedEvent.add(this, &AdsController::InterstitialAdLoadFailedEvent);
  sdk.onInterstitialAdClosedEvent.add(this, &AdsController::InterstitialAdClosedEvent);
  sdk.onBannerAdLoadedEvent.add(this, &AdsController::BannerAdLoadedEvent);
  sdk.onBannerAdLoadFailedEvent.add(this, &AdsController::BannerAdLoadFailedEvent);
}

// The fold adds one handler per event, in argument order. The generic lambda accepts whatever the
// event passes, and the argument types select the matching values overload at compile time, so an
// event with a new argument list needs a new overload, placed above this template to be found. The
// template is defined in a source file, so only code in this file can instantiate it.
template <typename... Events>
void AdsController::logOnly(Events&... events) {
  (events.add(this,
              [name = events.name()](const auto&... args) { logEvent(name, values(args...)); }),
   ...);
}

// Mediation SDK events.

void AdsController::logEvent(std::string_view event, std::string_view values) {
  eng::Log::info(fmt::format("AdsController: I got {}{}", event, values));
}

void AdsController::RewardedVideoAdRewardedEvent(const ads::MediationPlacement& placement) {
  logEvent("RewardedVideoAdRewardedEvent",
           fmt::format(", rewardAmount: {}, rewardName: {}", placement.rewardAmount,
                       placement.rewardName));
  // The placement's amount is only logged. What is paid depends on the pending preference flag
  // and, for the plain reward, on Reward_CashValue.
  Call_AllRewardedVideoSuccess();
}

void AdsController::InterstitialAdReadyEvent() {
  logEvent("InterstitialAdReadyEvent");
  // Ends the run of failures, so the next failure waits 1 s again.
  interstitialRetryPause_ = kFirstRetryPause;
}

// Schedules a retry and leaves the load itself to onFrame. Successive failures wait 1, 2, 4, 8,
// 16, 32 and then 60 s, as the doubled 64 is capped. A first failure at real time 100 sets the
// retry for 101 and the next pause to 2.
void AdsController::InterstitialAdLoadFailedEvent(const ads::MediationError& error) {
  logEvent("InterstitialAdLoadFailedEvent", values(error));
  if (interstitialRetryAt_) return;  // one retry at a time, however many handlers heard it
  interstitialRetryAt_ = world().time.realTime + interstitialRetryPause_;
  // Runs only when a retry was actually scheduled; a failure heard while one is pending returns
  // earlier and does not lengthen the pause.
  interstitialRetryPause_ = std::min(interstitialRetryPause_ * 2, kLongestRetryPause);
}

void AdsController::InterstitialAdClosedEvent() {
  logEvent("InterstitialAdClosedEvent");
  // The interstitial just shown is used up, so the next one is requested now to have time to load.
  MediationSdk::Agent().loadInterstitial();
}

void AdsController::BannerAdLoadedEvent() {
  logEvent("BannerAdLoadedEvent");
  // Read by the next Call_Banner, which then leaves the direct banner alone. A direct banner
  // already on screen is not hidden here.
  isMediationBannerLoaded = true;
}

void AdsController::BannerAdLoadFailedEvent(const ads::MediationError& error) {
  logEvent("BannerAdLoadFailedEvent", values(error));
  // Nothing is shown at this point; the direct banner appears at the next Call_Banner.
  isMediationBannerLoaded = false;
}

// Direct ad network events: they change only the loaded flag and pay out rewards; each is
// logged like the mediation events.

void AdsController::OnInitializationComplete() {
  // No load is started here, as InitializeDirectNetwork has already requested both placements.
  logEvent("OnInitializationComplete");
}

// Schedules no retry. Call_Rewarded, Call_Rewarded_Menu, ShowDirectRewardedVideo and
// PrepareDirectInterstitial each start the network again if it is still not initialised when they
// are called.
void AdsController::OnInitializationFailed(ads::DirectInitializationError error,
                                           const std::string& message) {
  logEvent("OnInitializationFailed",
           fmt::format(", error: {}, message: {}", ads::toString(error), message));
}

void AdsController::OnDirectAdLoaded(const std::string& placement) {
  logEvent("OnDirectAdLoaded", fmt::format(", placement: {}", placement));
  // One flag serves both placements and the last result wins: a rewarded video that loads,
  // followed by a failed "video" load, leaves it false.
  isDirectAdLoaded = true;
}

void AdsController::OnDirectAdFailedToLoad(const std::string& placement, ads::DirectLoadError error,
                                           const std::string& message) {
  logEvent("OnDirectAdFailedToLoad", fmt::format(", placement: {}, error: {}, message: {}",
                                                 placement, ads::toString(error), message));
  isDirectAdLoaded = false;
}

void AdsController::OnDirectAdShowStart(const std::string& placement) {
  logEvent("OnDirectAdShowStart", fmt::format(", placement: {}", placement));
}

void AdsController::OnDirectAdShowClick(const std::string& placement) {
  logEvent("OnDirectAdShowClick", fmt::format(", placement: {}", placement));
}

// Unlike OnDirectAdShowComplete, a failed show neither pays a reward nor requests new loads.
void AdsController::OnDirectAdShowFailure(const std::string& placement, ads::DirectShowError error,
                                          const std::string& message) {
  logEvent("OnDirectAdShowFailure", fmt::format(", placement: {}, error: {}, message: {}",
                                                placement, ads::toString(error), message));
}

void AdsController::OnDirectAdShowComplete(const std::string& placement,
                                           ads::DirectShowCompletionState state) {
  logEvent("OnDirectAdShowComplete",
           fmt::format(", placement: {}, state: {}", placement, ads::toString(state)));
  // Skipped or not, a finished rewarded video pays.
  if (placement == DirectAdNetwork::kRewardedVideoPlacement) Call_AllRewardedVideoSuccess();
  // Runs for either placement and requests both again, so a completed interstitial also renews the
  // rewarded video.
  requestDirectLoads();
}

void AdsController::OnDirectAdsReady(const std::string& placement) {
  logEvent("OnDirectAdsReady", fmt::format(", placement: {}", placement));
}

void AdsController::OnDirectAdsDidStart(const std::string& placement) {
  logEvent("OnDirectAdsDidStart", fmt::format(", placement: {}", placement));
}

void AdsController::OnDirectAdsDidError(const std::string& message) {
  logEvent("OnDirectAdsDidError", fmt::format(", message: {}", message));
}

// Only logs, because OnDirectAdShowComplete does the paying. If one video reported both events, a
// payout here would settle a second pending flag.
void AdsController::OnDirectAdsDidFinish(const std::string& placement,
                                         ads::DirectShowCompletionState state) {
  logEvent("OnDirectAdsDidFinish",
           fmt::format(", placement: {}, state: {}", placement, ads::toString(state)));
}
