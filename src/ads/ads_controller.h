#pragma once
// The single behaviour through which the game shows advertising. It drives the mediation SDK
// (first choice for interstitials, rewarded video and banners) and the direct ad network (the
// fallback), keeps track of what is loaded, pays out rewards through preference flags, records
// the player's advertising consent, and logs every event of both SDKs.
//
// The first controller created becomes Instance and survives scene loads; a later copy (the
// scene that holds one loaded again) still starts both SDKs and registers its handlers, then
// destroys its object. A destroyed controller takes all of its handlers away from both SDKs.
#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/direct_listeners.h"
#include "platform/ads/mediation_types.h"
#include "platform/runtime/component.h"

class AdsController : public eng::Component,
                      public ads::DirectInitializationListener,
                      public ads::DirectLoadListener,
                      public ads::DirectShowListener,
                      public ads::DirectAdsListener {
  ENGINE_CLASS(AdsController, eng::Component)

  static eng::Ref<AdsController> Instance;  // the first controller created

  bool useDirectTestMode = false;       // initialise the direct network in test mode
  std::string directGameId_And;         // the direct network's game id for Android
  std::string mediationAppKey;          // the mediation SDK's application key
  bool isMediationBannerLoaded = true;  // until a mediation banner load fails
  bool isThirdBannerLoaded = false;     // a third network's banner; nothing sets it
  int Reward_CashValue = 0;             // cash paid for the plain reward
  bool isDirectAdLoaded = false;        // the last direct load result, for both placements

  // Interstitials.
  void ShowInterstitialWithFallback();  // mediation if ready, else the direct "video"
  void ShowMediationInterstitial();
  void ShowDirectInterstitial();  // the direct "video" if loaded, else load it
  void ShowDirectInterstitialAlt();
  void PrepareDirectInterstitial();  // initialise the direct network, if online and needed
  void PrepareDirectInterstitialVideo();
  // Rewarded video.
  void Call_Rewarded();       // mediation first
  void Call_Rewarded_Menu();  // direct first
  void ShowDirectRewardedVideo();
  void Reset_All_Reward_Placement_Keys();
  // Pays out the first pending reward: "reward2x", else "revive", else "reward" (with cash).
  void Call_AllRewardedVideoSuccess();
  // Banners.
  void Call_Banner();
  void ShowBannerWithFallback();
  void HideBannerBoth();
  void Call_HideBanner_All();
  // Consent.
  void AcceptGDPR();
  void AcceptCCPA();
  bool IsAdsAccepted() const;
  bool isInternetAvailable() const;
  // Start-up.
  void InitializeDirectNetwork();
  void InitializeMediation();
  void RegisterMediationCallbacks();

  // The mediation SDK events that change something; every other one is only logged.
  void RewardedVideoAdRewardedEvent(const ads::MediationPlacement& placement);
  void InterstitialAdReadyEvent();
  void InterstitialAdLoadFailedEvent(const ads::MediationError& error);
  void InterstitialAdClosedEvent();
  void BannerAdLoadedEvent();
  void BannerAdLoadFailedEvent(const ads::MediationError& error);

  // Direct ad network events.
  void OnInitializationComplete() override;
  void OnInitializationFailed(ads::DirectInitializationError error,
                              const std::string& message) override;
  void OnDirectAdLoaded(const std::string& placement) override;
  void OnDirectAdFailedToLoad(const std::string& placement, ads::DirectLoadError error,
                              const std::string& message) override;
  void OnDirectAdShowStart(const std::string& placement) override;
  void OnDirectAdShowClick(const std::string& placement) override;
  void OnDirectAdShowFailure(const std::string& placement, ads::DirectShowError error,
                             const std::string& message) override;
  void OnDirectAdShowComplete(const std::string& placement,
                              ads::DirectShowCompletionState state) override;
  void OnDirectAdsReady(const std::string& placement) override;
  void OnDirectAdsDidStart(const std::string& placement) override;
  void OnDirectAdsDidError(const std::string& message) override;
  void OnDirectAdsDidFinish(const std::string& placement,
                            ads::DirectShowCompletionState state) override;

  static void bind(eng::Binder<AdsController>& b);

 protected:
  void onCreate() override;
  void onActivate() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onDestroy() override;

 private:
  // One line: the script prefix, "I got", the event's name, then `values` (", name: value"...).
  static void logEvent(std::string_view event, std::string_view values = {});
  // Registers, for each of the mediation SDK's `events`, a handler that only logs it.
  template <typename... Events>
  void logOnly(Events&... events);
  void requestDirectLoads();

  // A failed mediation interstitial load is retried after a pause of 1 s, doubling with each
  // failure in a row up to 60 s, and back to 1 s once one loads: never in a tight loop.
  static constexpr float kFirstRetryPause = 1.0f;  // real seconds
  static constexpr float kLongestRetryPause = 60.0f;
  std::optional<double> interstitialRetryAt_;  // real time of the next retry, when one is due
  float interstitialRetryPause_ = kFirstRetryPause;
};
