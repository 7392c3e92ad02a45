#pragma once
// The ad-mediation SDK, simulated headless: the primary source of interstitials, rewarded video
// and banners. Game code reaches it through its shared agent, MediationSdk::Agent().
//
// Every answer comes as an event, `responseDelay` real seconds after the request, from the
// world's frame on the main thread. A load is decided when its answer is due: it fails without
// initialisation, without network (eng::Device::networkReachable), with `noFill` or with
// `failToLoad`. A show is decided when asked (a ready ad is used up at once) and fails with
// nothing ready or with `failToShow`; a shown ad is logged and closes `watchTime` seconds after
// it opened. The settings and the record of calls are static members, reachable from the console
// (`set MediationSdk.noFill true`, `get MediationSdk.calls`).
#include <set>
#include <string>
#include <vector>

#include "platform/ads/ad_answer_queue.h"
#include "platform/ads/mediation_event.h"
#include "platform/ads/mediation_types.h"
#include "platform/ads/simulated_network.h"
#include "platform/runtime/reflection.h"
#include "platform/runtime/world.h"

namespace ads {

class MediationSdk : public eng::WorldService, public SimulatedNetwork<MediationSdk> {
 public:
  explicit MediationSdk(eng::World& world);
  ~MediationSdk() override;
  // The shared agent of the current world; created on first use.
  static MediationSdk& Agent();

  // The simulation's settings (SimulatedNetwork): a skipped rewarded video closes without its
  // reward; calls are recorded as "validateIntegration", "init KEY", "loadInterstitial",
  // "showInterstitial", "showRewardedVideo", "loadBanner BANNER TOP", "destroyBanner",
  // "loadInterstitialDemandOnly ID", ...

  // Placements the events carry.
  static inline const std::string kInterstitialPlacement = "interstitial";
  static inline const std::string kRewardedVideoPlacement = "rewardedVideo";
  static inline const std::string kBannerPlacement = "banner";
  // How often an unavailable rewarded video is looked for again, in real seconds.
  static constexpr float kRewardedVideoRecheck = 2.0f;

  // Logs what the integration offers; nothing can be missing in the simulation.
  void validateIntegration();
  // Starts the SDK with the application's key; an empty key is refused with an error line. From
  // then on a rewarded video is kept available whenever one can be loaded.
  void init(const std::string& appKey);
  bool isInitialized() const { return initialized_; }

  void loadInterstitial();  // InterstitialAdReadyEvent or InterstitialAdLoadFailedEvent
  bool isInterstitialReady() const { return interstitialReady_; }
  // InterstitialAdShowFailedEvent, or InterstitialAdOpenedEvent, InterstitialAdShowSucceededEvent
  // (InterstitialAdClickedEvent) and later InterstitialAdClosedEvent.
  void showInterstitial();

  bool isRewardedVideoAvailable() const { return rewardedVideoAvailable_; }
  // RewardedVideoAdShowFailedEvent, or RewardedVideoAdOpenedEvent, the availability turning
  // false, RewardedVideoAdStartedEvent (RewardedVideoAdClickedEvent), and later
  // RewardedVideoAdEndedEvent, RewardedVideoAdRewardedEvent (unless skipped) and
  // RewardedVideoAdClosedEvent; then the next video is loaded.
  void showRewardedVideo();

  // BannerAdLoadedEvent (the banner is shown) or BannerAdLoadFailedEvent. A click presents the
  // ad's screen, dismisses it after the watch time and leaves the application.
  void loadBanner(MediationBannerSize size, MediationBannerPosition position);
  // Removes the banner, and forgets a banner load still waiting for its answer.
  void destroyBanner();
  bool isBannerShown() const { return bannerShown_; }

  // Demand-only instances, addressed by instance id; their events carry the id.
  void loadInterstitialDemandOnly(const std::string& instanceId);
  void showInterstitialDemandOnly(const std::string& instanceId);
  void loadRewardedVideoDemandOnly(const std::string& instanceId);
  void showRewardedVideoDemandOnly(const std::string& instanceId);

  // Handlers registered with every event, and the removal of one behaviour's handlers.
  size_t handlerCount() const;
  void removeHandlersOf(const eng::Component* owner);

  void frame() override;

 private:
  std::vector<MediationEventBase*> events_;  // declared before the events, which join it

 public:
  MediationEvent<bool> onRewardedVideoAvailabilityChangedEvent{
      events_, "RewardedVideoAvailabilityChangedEvent"};
  MediationEvent<> onRewardedVideoAdOpenedEvent{events_, "RewardedVideoAdOpenedEvent"};
  MediationEvent<const MediationPlacement&> onRewardedVideoAdRewardedEvent{
      events_, "RewardedVideoAdRewardedEvent"};
  MediationEvent<> onRewardedVideoAdClosedEvent{events_, "RewardedVideoAdClosedEvent"};
  MediationEvent<> onRewardedVideoAdStartedEvent{events_, "RewardedVideoAdStartedEvent"};
  MediationEvent<> onRewardedVideoAdEndedEvent{events_, "RewardedVideoAdEndedEvent"};
  MediationEvent<const MediationError&> onRewardedVideoAdShowFailedEvent{
      events_, "RewardedVideoAdShowFailedEvent"};
  MediationEvent<const MediationPlacement&> onRewardedVideoAdClickedEvent{
      events_, "RewardedVideoAdClickedEvent"};
  MediationEvent<const std::string&> onRewardedVideoAdLoadedDemandOnlyEvent{
      events_, "RewardedVideoAdLoadedDemandOnlyEvent"};
  MediationEvent<const std::string&, const MediationError&>
      onRewardedVideoAdLoadFailedDemandOnlyEvent{events_,
                                                 "RewardedVideoAdLoadFailedDemandOnlyEvent"};
  MediationEvent<const std::string&> onRewardedVideoAdOpenedDemandOnlyEvent{
      events_, "RewardedVideoAdOpenedDemandOnlyEvent"};
  MediationEvent<const std::string&> onRewardedVideoAdRewardedDemandOnlyEvent{
      events_, "RewardedVideoAdRewardedDemandOnlyEvent"};
  MediationEvent<const std::string&> onRewardedVideoAdClosedDemandOnlyEvent{
      events_, "RewardedVideoAdClosedDemandOnlyEvent"};
  MediationEvent<const std::string&, const MediationError&>
      onRewardedVideoAdShowFailedDemandOnlyEvent{events_,
                                                 "RewardedVideoAdShowFailedDemandOnlyEvent"};
  MediationEvent<const std::string&> onRewardedVideoAdClickedDemandOnlyEvent{
      events_, "RewardedVideoAdClickedDemandOnlyEvent"};
  MediationEvent<> onInterstitialAdReadyEvent{events_, "InterstitialAdReadyEvent"};
  MediationEvent<const MediationError&> onInterstitialAdLoadFailedEvent{
      events_, "InterstitialAdLoadFailedEvent"};
  MediationEvent<> onInterstitialAdShowSucceededEvent{events_, "InterstitialAdShowSucceededEvent"};
  MediationEvent<const MediationError&> onInterstitialAdShowFailedEvent{
      events_, "InterstitialAdShowFailedEvent"};
  MediationEvent<> onInterstitialAdClickedEvent{events_, "InterstitialAdClickedEvent"};
  MediationEvent<> onInterstitialAdOpenedEvent{events_, "InterstitialAdOpenedEvent"};
  MediationEvent<> onInterstitialAdClosedEvent{events_, "InterstitialAdClosedEvent"};
  MediationEvent<const std::string&> onInterstitialAdReadyDemandOnlyEvent{
      events_, "InterstitialAdReadyDemandOnlyEvent"};
  MediationEvent<const std::string&, const MediationError&>
      onInterstitialAdLoadFailedDemandOnlyEvent{events_, "InterstitialAdLoadFailedDemandOnlyEvent"};
  MediationEvent<const std::string&, const MediationError&>
      onInterstitialAdShowFailedDemandOnlyEvent{events_, "InterstitialAdShowFailedDemandOnlyEvent"};
  MediationEvent<const std::string&> onInterstitialAdClickedDemandOnlyEvent{
      events_, "InterstitialAdClickedDemandOnlyEvent"};
  MediationEvent<const std::string&> onInterstitialAdOpenedDemandOnlyEvent{
      events_, "InterstitialAdOpenedDemandOnlyEvent"};
  MediationEvent<const std::string&> onInterstitialAdClosedDemandOnlyEvent{
      events_, "InterstitialAdClosedDemandOnlyEvent"};
  MediationEvent<> onBannerAdLoadedEvent{events_, "BannerAdLoadedEvent"};
  MediationEvent<const MediationError&> onBannerAdLoadFailedEvent{events_,
                                                                  "BannerAdLoadFailedEvent"};
  MediationEvent<> onBannerAdClickedEvent{events_, "BannerAdClickedEvent"};
  MediationEvent<> onBannerAdScreenPresentedEvent{events_, "BannerAdScreenPresentedEvent"};
  MediationEvent<> onBannerAdScreenDismissedEvent{events_, "BannerAdScreenDismissedEvent"};
  MediationEvent<> onBannerAdLeftApplicationEvent{events_, "BannerAdLeftApplicationEvent"};

  static void bind(eng::Binder<MediationSdk>& b) { bindSimulation(b); }

 private:
  // Schedules `answer` `delay` real seconds from now.
  void later(float delay, const MediationEventBase& event, AdAnswerQueue::Answer answer);
  // Why a load answered now fails, or no error (code 0) when it finds an ad.
  MediationError loadProblem() const;
  // Looks for a rewarded video after `delay`, and again every kRewardedVideoRecheck until found.
  void lookForRewardedVideo(float delay);
  void setRewardedVideoAvailable(bool available);
  static MediationError showFailedError();
  static void logShown(std::string_view kind, const std::string& placement);
  // An ad of `kind` covers the screen (AdScreen) until its `closeEvent` answer, scheduled just
  // before, runs.
  void showOnScreen(const char* kind, const MediationEventBase& closeEvent);

  eng::World& world_;
  AdAnswerQueue answers_;
  bool initialized_ = false;
  bool interstitialLoading_ = false;
  bool interstitialReady_ = false;
  bool rewardedVideoLookedFor_ = false;  // a look for a rewarded video is scheduled
  bool rewardedVideoAvailable_ = false;
  bool bannerShown_ = false;
  int bannerLoads_ = 0;  // bumped by destroyBanner, so earlier answers are dropped
  std::set<std::string> interstitialInstances_;  // loaded demand-only instances
  std::set<std::string> rewardedVideoInstances_;
};

}  // namespace ads
