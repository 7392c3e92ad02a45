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

std::string placementValues(const ads::MediationPlacement& p) {
  return fmt::format(", rewardAmount: {}, rewardName: {}", p.rewardAmount, p.rewardName);
}
std::string errorValues(const ads::MediationError& e) {
  return fmt::format(", code: {}, description: {}", e.code, e.description);
}
std::string instanceValues(const std::string& instance) {
  return fmt::format(", instance: {}", instance);
}

}  // namespace

void AdsController::RegisterMediationCallbacks() {
  MediationSdk& sdk = MediationSdk::Agent();
  sdk.onRewardedVideoAvailabilityChangedEvent.add(
      this, &AdsController::RewardedVideoAvailabilityChangedEvent);
  sdk.onRewardedVideoAdOpenedEvent.add(this, &AdsController::RewardedVideoAdOpenedEvent);
  sdk.onRewardedVideoAdRewardedEvent.add(this, &AdsController::RewardedVideoAdRewardedEvent);
  sdk.onRewardedVideoAdClosedEvent.add(this, &AdsController::RewardedVideoAdClosedEvent);
  sdk.onRewardedVideoAdStartedEvent.add(this, &AdsController::RewardedVideoAdStartedEvent);
  sdk.onRewardedVideoAdEndedEvent.add(this, &AdsController::RewardedVideoAdEndedEvent);
  sdk.onRewardedVideoAdShowFailedEvent.add(this, &AdsController::RewardedVideoAdShowFailedEvent);
  sdk.onRewardedVideoAdClickedEvent.add(this, &AdsController::RewardedVideoAdClickedEvent);
  sdk.onRewardedVideoAdLoadedDemandOnlyEvent.add(
      this, &AdsController::RewardedVideoAdLoadedDemandOnlyEvent);
  sdk.onRewardedVideoAdLoadFailedDemandOnlyEvent.add(
      this, &AdsController::RewardedVideoAdLoadFailedDemandOnlyEvent);
  sdk.onRewardedVideoAdOpenedDemandOnlyEvent.add(
      this, &AdsController::RewardedVideoAdOpenedDemandOnlyEvent);
  sdk.onRewardedVideoAdRewardedDemandOnlyEvent.add(
      this, &AdsController::RewardedVideoAdRewardedDemandOnlyEvent);
  sdk.onRewardedVideoAdClosedDemandOnlyEvent.add(
      this, &AdsController::RewardedVideoAdClosedDemandOnlyEvent);
  sdk.onRewardedVideoAdShowFailedDemandOnlyEvent.add(
      this, &AdsController::RewardedVideoAdShowFailedDemandOnlyEvent);
  sdk.onRewardedVideoAdClickedDemandOnlyEvent.add(
      this, &AdsController::RewardedVideoAdClickedDemandOnlyEvent);
  sdk.onInterstitialAdReadyEvent.add(this, &AdsController::InterstitialAdReadyEvent);
  sdk.onInterstitialAdLoadFailedEvent.add(this, &AdsController::InterstitialAdLoadFailedEvent);
  sdk.onInterstitialAdShowSucceededEvent.add(this,
                                             &AdsController::InterstitialAdShowSucceededEvent);
  sdk.onInterstitialAdShowFailedEvent.add(this, &AdsController::InterstitialAdShowFailedEvent);
  sdk.onInterstitialAdClickedEvent.add(this, &AdsController::InterstitialAdClickedEvent);
  sdk.onInterstitialAdOpenedEvent.add(this, &AdsController::InterstitialAdOpenedEvent);
  sdk.onInterstitialAdClosedEvent.add(this, &AdsController::InterstitialAdClosedEvent);
  sdk.onInterstitialAdReadyDemandOnlyEvent.add(this,
                                               &AdsController::InterstitialAdReadyDemandOnlyEvent);
  sdk.onInterstitialAdLoadFailedDemandOnlyEvent.add(
      this, &AdsController::InterstitialAdLoadFailedDemandOnlyEvent);
  sdk.onInterstitialAdShowFailedDemandOnlyEvent.add(
      this, &AdsController::InterstitialAdShowFailedDemandOnlyEvent);
  sdk.onInterstitialAdClickedDemandOnlyEvent.add(
      this, &AdsController::InterstitialAdClickedDemandOnlyEvent);
  sdk.onInterstitialAdOpenedDemandOnlyEvent.add(
      this, &AdsController::InterstitialAdOpenedDemandOnlyEvent);
  sdk.onInterstitialAdClosedDemandOnlyEvent.add(
      this, &AdsController::InterstitialAdClosedDemandOnlyEvent);
  sdk.onBannerAdLoadedEvent.add(this, &AdsController::BannerAdLoadedEvent);
  sdk.onBannerAdLoadFailedEvent.add(this, &AdsController::BannerAdLoadFailedEvent);
  sdk.onBannerAdClickedEvent.add(this, &AdsController::BannerAdClickedEvent);
  sdk.onBannerAdScreenPresentedEvent.add(this, &AdsController::BannerAdScreenPresentedEvent);
  sdk.onBannerAdScreenDismissedEvent.add(this, &AdsController::BannerAdScreenDismissedEvent);
  sdk.onBannerAdLeftApplicationEvent.add(this, &AdsController::BannerAdLeftApplicationEvent);
}

// Mediation SDK events.

void AdsController::logEvent(std::string_view event, std::string_view values) {
  eng::Log::info(fmt::format("AdsController: I got {}{}", event, values));
}

void AdsController::RewardedVideoAvailabilityChangedEvent(bool available) {
  logEvent("RewardedVideoAvailabilityChangedEvent", fmt::format(", value: {}", available));
}

void AdsController::RewardedVideoAdOpenedEvent() {
  logEvent("RewardedVideoAdOpenedEvent");
}

void AdsController::RewardedVideoAdRewardedEvent(const ads::MediationPlacement& placement) {
  logEvent("RewardedVideoAdRewardedEvent", placementValues(placement));
  Call_AllRewardedVideoSuccess();
}

void AdsController::RewardedVideoAdClosedEvent() {
  logEvent("RewardedVideoAdClosedEvent");
}

void AdsController::RewardedVideoAdStartedEvent() {
  logEvent("RewardedVideoAdStartedEvent");
}

void AdsController::RewardedVideoAdEndedEvent() {
  logEvent("RewardedVideoAdEndedEvent");
}

void AdsController::RewardedVideoAdShowFailedEvent(const ads::MediationError& error) {
  logEvent("RewardedVideoAdShowFailedEvent", errorValues(error));
}

void AdsController::RewardedVideoAdClickedEvent(const ads::MediationPlacement& placement) {
  logEvent("RewardedVideoAdClickedEvent", fmt::format(", rewardName: {}", placement.rewardName));
}

void AdsController::RewardedVideoAdLoadedDemandOnlyEvent(const std::string& instance) {
  logEvent("RewardedVideoAdLoadedDemandOnlyEvent", instanceValues(instance));
}

void AdsController::RewardedVideoAdLoadFailedDemandOnlyEvent(const std::string& instance,
                                                             const ads::MediationError& error) {
  logEvent("RewardedVideoAdLoadFailedDemandOnlyEvent",
           instanceValues(instance) + errorValues(error));
}

void AdsController::RewardedVideoAdOpenedDemandOnlyEvent(const std::string& instance) {
  logEvent("RewardedVideoAdOpenedDemandOnlyEvent", instanceValues(instance));
}

void AdsController::RewardedVideoAdRewardedDemandOnlyEvent(const std::string& instance) {
  logEvent("RewardedVideoAdRewardedDemandOnlyEvent", instanceValues(instance));
}

void AdsController::RewardedVideoAdClosedDemandOnlyEvent(const std::string& instance) {
  logEvent("RewardedVideoAdClosedDemandOnlyEvent", instanceValues(instance));
}

void AdsController::RewardedVideoAdShowFailedDemandOnlyEvent(const std::string& instance,
                                                             const ads::MediationError& error) {
  logEvent("RewardedVideoAdShowFailedDemandOnlyEvent",
           instanceValues(instance) + errorValues(error));
}

void AdsController::RewardedVideoAdClickedDemandOnlyEvent(const std::string& instance) {
  logEvent("RewardedVideoAdClickedDemandOnlyEvent", instanceValues(instance));
}

void AdsController::InterstitialAdReadyEvent() {
  logEvent("InterstitialAdReadyEvent");
  interstitialRetryPause_ = kFirstRetryPause;
}

void AdsController::InterstitialAdLoadFailedEvent(const ads::MediationError& error) {
  logEvent("InterstitialAdLoadFailedEvent", errorValues(error));
  if (interstitialRetryAt_) return;  // one retry at a time, however many handlers heard it
  interstitialRetryAt_ = world().time.realTime + interstitialRetryPause_;
  interstitialRetryPause_ = std::min(interstitialRetryPause_ * 2, kLongestRetryPause);
}

void AdsController::InterstitialAdShowSucceededEvent() {
  logEvent("InterstitialAdShowSucceededEvent");
}

void AdsController::InterstitialAdShowFailedEvent(const ads::MediationError& error) {
  logEvent("InterstitialAdShowFailedEvent", errorValues(error));
}

void AdsController::InterstitialAdClickedEvent() {
  logEvent("InterstitialAdClickedEvent");
}

void AdsController::InterstitialAdOpenedEvent() {
  logEvent("InterstitialAdOpenedEvent");
}

void AdsController::InterstitialAdClosedEvent() {
  logEvent("InterstitialAdClosedEvent");
  MediationSdk::Agent().loadInterstitial();
}

void AdsController::InterstitialAdReadyDemandOnlyEvent(const std::string& instance) {
  logEvent("InterstitialAdReadyDemandOnlyEvent", instanceValues(instance));
}

void AdsController::InterstitialAdLoadFailedDemandOnlyEvent(const std::string& instance,
                                                            const ads::MediationError& error) {
  logEvent("InterstitialAdLoadFailedDemandOnlyEvent",
           instanceValues(instance) + errorValues(error));
}

void AdsController::InterstitialAdShowFailedDemandOnlyEvent(const std::string& instance,
                                                            const ads::MediationError& error) {
  logEvent("InterstitialAdShowFailedDemandOnlyEvent",
           instanceValues(instance) + errorValues(error));
}

void AdsController::InterstitialAdClickedDemandOnlyEvent(const std::string& instance) {
  logEvent("InterstitialAdClickedDemandOnlyEvent", instanceValues(instance));
}

void AdsController::InterstitialAdOpenedDemandOnlyEvent(const std::string& instance) {
  logEvent("InterstitialAdOpenedDemandOnlyEvent", instanceValues(instance));
}

void AdsController::InterstitialAdClosedDemandOnlyEvent(const std::string& instance) {
  logEvent("InterstitialAdClosedDemandOnlyEvent", instanceValues(instance));
}

void AdsController::BannerAdLoadedEvent() {
  logEvent("BannerAdLoadedEvent");
  isMediationBannerLoaded = true;
}

void AdsController::BannerAdLoadFailedEvent(const ads::MediationError& error) {
  logEvent("BannerAdLoadFailedEvent", errorValues(error));
  isMediationBannerLoaded = false;
}

void AdsController::BannerAdClickedEvent() {
  logEvent("BannerAdClickedEvent");
}

void AdsController::BannerAdScreenPresentedEvent() {
  logEvent("BannerAdScreenPresentedEvent");
}

void AdsController::BannerAdScreenDismissedEvent() {
  logEvent("BannerAdScreenDismissedEvent");
}

void AdsController::BannerAdLeftApplicationEvent() {
  logEvent("BannerAdLeftApplicationEvent");
}

// Direct ad network events: they change only the loaded flag and pay out rewards; each is
// logged like the mediation events.

void AdsController::OnInitializationComplete() {
  logEvent("OnInitializationComplete");
}

void AdsController::OnInitializationFailed(ads::DirectInitializationError error,
                                           const std::string& message) {
  logEvent("OnInitializationFailed",
           fmt::format(", error: {}, message: {}", ads::toString(error), message));
}

void AdsController::OnDirectAdLoaded(const std::string& placement) {
  logEvent("OnDirectAdLoaded", fmt::format(", placement: {}", placement));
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

void AdsController::OnDirectAdsDidFinish(const std::string& placement,
                                         ads::DirectShowCompletionState state) {
  logEvent("OnDirectAdsDidFinish",
           fmt::format(", placement: {}, state: {}", placement, ads::toString(state)));
}
