#pragma once
// The direct ad network, simulated headless: the fallback source, with the placements "video"
// (interstitial video), "rewardedVideo" and "bannerAds". Its operations are static and act on
// the network of the current world.
//
// Every answer goes to the listener passed with the request (and to the older-form listeners),
// `responseDelay` real seconds later, from the world's frame on the main thread. Initialisation
// fails with an empty game id or without network (eng::Device::networkReachable). A load is
// decided when its answer is due: it fails before initialisation has completed, for an unknown
// placement, without network, with `noFill` or with `failToLoad`. A show is decided when asked
// (the loaded ad is used up at once) and fails with nothing loaded or with `failToShow`; a shown
// ad is logged and completes `watchTime` seconds after it started, Skipped with `skipAds`. The
// settings and the record of calls are static members, reachable from the console
// (`set DirectAdNetwork.noFill true`, `get DirectAdNetwork.calls`).
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/ad_answer_queue.h"
#include "platform/ads/direct_listeners.h"
#include "platform/ads/direct_types.h"
#include "platform/ads/simulated_network.h"
#include "platform/runtime/reflection.h"
#include "platform/runtime/world.h"

namespace ads {

class DirectAdNetwork : public eng::WorldService, public SimulatedNetwork<DirectAdNetwork> {
 public:
  explicit DirectAdNetwork(eng::World& world);
  ~DirectAdNetwork() override;

  // The simulation's settings (SimulatedNetwork): a skipped ad completes as Skipped; calls are
  // recorded as "Initialize ID testMode=true", "Load video", "Show rewardedVideo", "SetMetaData
  // gdpr consent=true", "Banner.SetPosition TopCenter", "Banner.Show bannerAds", "Banner.Hide
  // destroy=false".

  static inline const std::string kVideoPlacement = "video";
  static inline const std::string kRewardedVideoPlacement = "rewardedVideo";
  static inline const std::string kBannerPlacement = "bannerAds";

  // OnInitializationComplete or OnInitializationFailed; asking again once initialised completes
  // again.
  static void Initialize(const std::string& gameId, bool testMode,
                         DirectInitializationListener* listener);
  static bool IsInitialized();
  // OnDirectAdLoaded or OnDirectAdFailedToLoad.
  static void Load(const std::string& placement, DirectLoadListener* listener);
  // OnDirectAdShowFailure, or OnDirectAdShowStart (OnDirectAdShowClick) and later
  // OnDirectAdShowComplete.
  static void Show(const std::string& placement, DirectShowListener* listener);
  // Consent and other metadata; only recorded in the simulation.
  static void SetMetaData(const MetaData& metaData);
  // Older listener form: told when any placement is ready, starts, finishes or fails.
  static void AddListener(DirectAdsListener* listener);
  // Removes `listener` in every role: as an older-form listener, and as the addressee of every
  // answer still on its way, which then reaches nobody (the network's own state still changes).
  static void RemoveListener(DirectListener* listener);

  class Banner {
   public:
    static void SetPosition(DirectBannerPosition position);
    // Loads (unless a hidden banner is kept) and shows the banner, `responseDelay` later; a
    // failure is logged.
    static void Show(const std::string& placement);
    // Hides the banner; `destroy` also drops it, so the next Show loads anew.
    static void Hide(bool destroy);
    static bool isShown();
  };

  void frame() override;

  static void bind(eng::Binder<DirectAdNetwork>& b) { bindSimulation(b); }

 private:
  // The listener an answer is for; emptied when the listener is removed.
  struct Addressee {
    DirectListener* listener;
  };

  static DirectAdNetwork& current();
  void later(float delay, const std::string& event, AdAnswerQueue::Answer answer);
  std::shared_ptr<Addressee> addressee(DirectListener* listener);
  template <typename Call>
  void tellOlderListeners(Call call);
  // Why a load of `placement` answered now fails; empty when it finds an ad.
  std::string loadProblem(const std::string& placement, DirectLoadError& error) const;
  void initialize(const std::string& gameId, bool testMode, DirectInitializationListener* listener);
  void load(const std::string& placement, DirectLoadListener* listener);
  void show(const std::string& placement, DirectShowListener* listener);
  void showBanner(const std::string& placement);
  void hideBanner(bool destroy);

  eng::World& world_;
  AdAnswerQueue answers_;
  bool initialized_ = false;
  bool testMode_ = false;
  std::set<std::string> loaded_;  // placements with a loaded ad
  std::vector<std::weak_ptr<Addressee>> addressees_;
  std::vector<DirectAdsListener*> olderListeners_;
  bool bannerLoaded_ = false;
  bool bannerShown_ = false;
  int bannerRequests_ = 0;  // bumped by Hide, so an answer still on its way is dropped
};

}  // namespace ads
