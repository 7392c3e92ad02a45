/*
 * Starts both advertising SDKs, picks which of them shows each ad, and keeps reward and consent
 * state in preferences. onCreate starts the direct network, onActivate registers the mediation
 * handlers, and onFirstFrame then starts mediation and asks for the first interstitial, so its
 * result finds the handlers in place. The show methods decide from the SDKs' readiness and from
 * the loaded flags, which the event handlers of this class update. Those handlers also call
 * Call_AllRewardedVideoSuccess when a video has earned its reward, and schedule the interstitial
 * retry that onFrame carries out.
 */
#include "ads/ads_controller.h"

#include "platform/ads/direct_ad_network.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/device/device.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/log.h"
#include "platform/runtime/world.h"

ENGINE_REGISTER(AdsController)

using ads::DirectAdNetwork;
using ads::MediationSdk;

// Empty until the first controller's onCreate fills it.
eng::Ref<AdsController> AdsController::Instance;

namespace {

const char* const kAdsAccept = "AdsAccept";
// The three reward flags hold 1 while a reward is pending and 0 otherwise. They live in
// preferences, so other code can set one without a reference to the controller.
const char* const kReward2x = "reward2x";
const char* const kRevive = "revive";
const char* const kReward = "reward";
// A running total, not a flag: the plain reward adds to it.
const char* const kCash = "Cash";

}  // namespace

// The strings are the names by which data reaches these members, so renaming a C++ member should
// leave its string unchanged.
void AdsController::bind(eng::Binder<AdsController>& b) {
  b.staticField("Instance", &Instance);
  b.field("useDirectTestMode", &AdsController::useDirectTestMode);
  b.field("directGameId_And", &AdsController::directGameId_And);
  b.field("mediationAppKey", &AdsController::mediationAppKey);
  b.field("isMediationBannerLoaded", &AdsController::isMediationBannerLoaded);
  b.field("isThirdBannerLoaded", &AdsController::isThirdBannerLoaded);
  b.field("Reward_CashValue", &AdsController::Reward_CashValue);
  b.field("isDirectAdLoaded", &AdsController::isDirectAdLoaded);
  b.method("ShowInterstitialWithFallback", &AdsController::ShowInterstitialWithFallback);
  b.method("ShowMediationInterstitial", &AdsController::ShowMediationInterstitial);
  b.method("ShowDirectInterstitial", &AdsController::ShowDirectInterstitial);
  b.method("ShowDirectInterstitialAlt", &AdsController::ShowDirectInterstitialAlt);
  b.method("PrepareDirectInterstitial", &AdsController::PrepareDirectInterstitial);
  b.method("PrepareDirectInterstitialVideo", &AdsController::PrepareDirectInterstitialVideo);
  b.method("Call_Rewarded", &AdsController::Call_Rewarded);
  b.method("Call_Rewarded_Menu", &AdsController::Call_Rewarded_Menu);
  b.method("ShowDirectRewardedVideo", &AdsController::ShowDirectRewardedVideo);
  b.method("Reset_All_Reward_Placement_Keys", &AdsController::Reset_All_Reward_Placement_Keys);
  b.method("Call_AllRewardedVideoSuccess", &AdsController::Call_AllRewardedVideoSuccess);
  b.method("Call_Banner", &AdsController::Call_Banner);
  b.method("ShowBannerWithFallback", &AdsController::ShowBannerWithFallback);
  b.method("HideBannerBoth", &AdsController::HideBannerBoth);
  b.method("Call_HideBanner_All", &AdsController::Call_HideBanner_All);
  b.method("AcceptGDPR", &AdsController::AcceptGDPR);
  b.method("AcceptCCPA", &AdsController::AcceptCCPA);
  b.method("IsAdsAccepted", &AdsController::IsAdsAccepted);
  // The bound name differs from the C++ one; data that calls this method has to use the spelling
  // given here.
  b.method("IsInternetAvailabel", &AdsController::isInternetAvailable);
  b.method("InitializeDirectNetwork", &AdsController::InitializeDirectNetwork);
  b.method("InitializeMediation", &AdsController::InitializeMediation);
  b.method("RegisterMediationCallbacks", &AdsController::RegisterMediationCallbacks);
}

// Start-up and lifetime.

void AdsController::onCreate() {
  if (!Instance) {
    Instance = this;
    world().keepAcrossLoads(&gameObject());
  } else {
    world().destroy(&gameObject());  // at the end of the frame
  }
  InitializeDirectNetwork();
  DirectAdNetwork::AddListener(this);
  eng::Log::info("AdsController: creation stage");
}

void AdsController::onActivate() {
  RegisterMediationCallbacks();
  eng::Log::info("AdsController: activation stage");
}

void AdsController::onFirstFrame() {
  eng::Log::info("AdsController: first-frame stage");
  InitializeMediation();
  MediationSdk::Agent().loadInterstitial();
}

// Carries out the retry that InterstitialAdLoadFailedEvent scheduled. realTime is unscaled, so
// slowed game time does not stretch the wait.
void AdsController::onFrame() {
  if (interstitialRetryAt_ && world().time.realTime >= *interstitialRetryAt_) {
    // Cleared before the load: the failure handler ignores failures while a retry is pending, so
    // one reported during the call below would otherwise be dropped.
    interstitialRetryAt_.reset();
    MediationSdk::Agent().loadInterstitial();
  }
}

// Both SDKs hold this pointer for their callbacks, so it has to be withdrawn before the controller
// is gone.
void AdsController::onDestroy() {
  MediationSdk::Agent().removeHandlersOf(this);
  DirectAdNetwork::RemoveListener(this);
}

// Also requests both placements, so callers that start the network late need no separate load
// call.
void AdsController::InitializeDirectNetwork() {
  DirectAdNetwork::Initialize(directGameId_And, useDirectTestMode, this);
  requestDirectLoads();
}

// Results come back through OnDirectAdLoaded and OnDirectAdFailedToLoad. OnDirectAdShowComplete
// calls this again to replace the ad just used.
void AdsController::requestDirectLoads() {
  DirectAdNetwork::Load(DirectAdNetwork::kRewardedVideoPlacement, this);
  DirectAdNetwork::Load(DirectAdNetwork::kVideoPlacement, this);
}

void AdsController::InitializeMediation() {
  MediationSdk& sdk = MediationSdk::Agent();
  sdk.validateIntegration();
  sdk.init(mediationAppKey);
}

// Interstitials.

void AdsController::ShowInterstitialWithFallback() {
  MediationSdk& sdk = MediationSdk::Agent();
  // Readiness is asked of the SDK at the moment of showing; the controller keeps no interstitial
  // flag of its own for mediation.
  if (sdk.isInterstitialReady())
    sdk.showInterstitial();
  else
    DirectAdNetwork::Show(DirectAdNetwork::kVideoPlacement, this);
}

void AdsController::ShowMediationInterstitial() {
  MediationSdk& sdk = MediationSdk::Agent();
  if (sdk.isInterstitialReady()) sdk.showInterstitial();
}

// With nothing loaded, this call only requests an ad; showing it takes a later call.
void AdsController::ShowDirectInterstitial() {
  if (isDirectAdLoaded)
    DirectAdNetwork::Show(DirectAdNetwork::kVideoPlacement, this);
  else
    DirectAdNetwork::Load(DirectAdNetwork::kVideoPlacement, this);
}

void AdsController::ShowDirectInterstitialAlt() {
  ShowDirectInterstitial();
}

void AdsController::PrepareDirectInterstitial() {
  // Does nothing when offline or already initialised. Otherwise it starts the network and, through
  // InitializeDirectNetwork, requests the loads as well.
  if (isInternetAvailable() && !DirectAdNetwork::IsInitialized()) InitializeDirectNetwork();
}

void AdsController::PrepareDirectInterstitialVideo() {
  PrepareDirectInterstitial();
}

// Rewarded video.

void AdsController::Call_Rewarded() {
  // Clears leftovers from an earlier video that was not finished, so they cannot be paid by this
  // one. A flag set before this call is lost too.
  Reset_All_Reward_Placement_Keys();
  if (!DirectAdNetwork::IsInitialized()) InitializeDirectNetwork();
  MediationSdk& sdk = MediationSdk::Agent();
  // If neither SDK has a video, nothing is shown and no reward follows.
  if (sdk.isRewardedVideoAvailable())
    sdk.showRewardedVideo();
  else if (isDirectAdLoaded)
    DirectAdNetwork::Show(DirectAdNetwork::kRewardedVideoPlacement, this);
}

void AdsController::Call_Rewarded_Menu() {
  Reset_All_Reward_Placement_Keys();
  if (!DirectAdNetwork::IsInitialized()) InitializeDirectNetwork();
  MediationSdk& sdk = MediationSdk::Agent();
  if (isDirectAdLoaded)
    DirectAdNetwork::Show(DirectAdNetwork::kRewardedVideoPlacement, this);
  else if (sdk.isRewardedVideoAvailable())
    sdk.showRewardedVideo();
}

// Uses the direct network alone and, unlike Call_Rewarded, leaves the reward flags as they are, so
// a flag already set is paid when the video completes.
void AdsController::ShowDirectRewardedVideo() {
  if (!isInternetAvailable()) return;
  if (!DirectAdNetwork::IsInitialized()) InitializeDirectNetwork();
  if (isDirectAdLoaded) DirectAdNetwork::Show(DirectAdNetwork::kRewardedVideoPlacement, this);
}

void AdsController::Reset_All_Reward_Placement_Keys() {
  eng::PreferenceStore& prefs = eng::Preferences::get();
  prefs.setInt(kReward2x, 0);
  prefs.setInt(kRevive, 0);
  prefs.setInt(kReward, 0);
}

void AdsController::Call_AllRewardedVideoSuccess() {
  eng::PreferenceStore& prefs = eng::Preferences::get();
  // At most one flag is settled per call, and it is cleared in the same step, so a repeated call
  // cannot pay it again. With only reward set, Cash at 200 and Reward_CashValue at 50, the first
  // call leaves Cash at 250 and the second changes nothing. The first two branches only clear
  // their flag.
  if (prefs.getInt(kReward2x) == 1) {
    prefs.setInt(kReward2x, 0);
  } else if (prefs.getInt(kRevive) == 1) {
    prefs.setInt(kRevive, 0);
  } else if (prefs.getInt(kReward) == 1) {
    prefs.setInt(kCash, prefs.getInt(kCash) + Reward_CashValue);
    prefs.setInt(kReward, 0);
  }
}

// Banners.

void AdsController::Call_Banner() {
  if (!isThirdBannerLoaded)
    MediationSdk::Agent().loadBanner(ads::MediationBannerSize::Banner,
                                     ads::MediationBannerPosition::Top);
  // Reads the flag as the latest banner event left it. It starts true, so the direct banner stays
  // off until a mediation banner load has failed.
  if (!isMediationBannerLoaded) {
    DirectAdNetwork::Banner::SetPosition(ads::DirectBannerPosition::TopCenter);
    DirectAdNetwork::Banner::Show(DirectAdNetwork::kBannerPlacement);
  }
}

void AdsController::ShowBannerWithFallback() {
  Call_Banner();
}

void AdsController::HideBannerBoth() {
  // The mediation banner is destroyed, not hidden, so showing it again takes the new load that
  // Call_Banner requests.
  MediationSdk::Agent().destroyBanner();
  DirectAdNetwork::Banner::Hide(false);
}

void AdsController::Call_HideBanner_All() {
  HideBannerBoth();
}

// Consent.

void AdsController::AcceptGDPR() {
  ads::MetaData gdpr("gdpr");
  gdpr.Set("consent", "true");
  DirectAdNetwork::SetMetaData(gdpr);
  eng::Preferences::get().setInt(kAdsAccept, 1);
  // Accepting GDPR therefore sends both consent records, while AcceptCCPA alone sends only the
  // privacy one.
  AcceptCCPA();
}

void AdsController::AcceptCCPA() {
  ads::MetaData privacy("privacy");
  privacy.Set("consent", "true");
  DirectAdNetwork::SetMetaData(privacy);
  eng::Preferences::get().setInt(kAdsAccept, 1);
}

// Both accept methods write the same key, so this cannot tell which of them was called.
bool AdsController::IsAdsAccepted() const {
  return eng::Preferences::get().getInt(kAdsAccept) > 0;
}

bool AdsController::isInternetAvailable() const {
  return eng::Device::networkReachable;
}
