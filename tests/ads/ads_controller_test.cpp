// The advertising controller over the simulated SDKs: start-up, the fallback orders, reward
// payouts, banners, consent, offline play, the retry pause of failed interstitial loads, and a
// second copy that leaves nothing behind.
#include "ads/ads_controller.h"

#include <gmock/gmock.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "../platform/runtime_test_support.h"
#include "platform/ads/direct_ad_network.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/device/device.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/world.h"
#include "platform/scene/scene_files.h"

namespace ads_test {
namespace {

namespace fs = std::filesystem;
using ads::DirectAdNetwork;
using ads::MediationSdk;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// A preference store of its own, both SDKs at their defaults, the network up, and a world.
class AdsControllerTest : public ::testing::Test, public runtime_test::FrameSteps {
 protected:
  // The SDK simulations, the preferences, the reachability flag and the log are global, so they
  // are put back to a known state before the world exists. A call, flag or log line left by an
  // earlier test would otherwise upset the exact lists and counts expected below.
  AdsControllerTest() : FrameSteps(1 / 60.0f) {
    fs::create_directories(dir_);
    eng::Preferences::install(eng::PreferenceStore::open(dir_ / "prefs.sqlite"));
    MediationSdk::resetSimulation();
    DirectAdNetwork::resetSimulation();
    eng::Device::networkReachable = true;
    eng::Log::drain();
    world_ = std::make_unique<eng::World>();
  }
  ~AdsControllerTest() override {
    // The world goes first, so whatever its objects do while being destroyed still finds a
    // preference store installed. The directory is removed last, after the store kept in it has
    // been uninstalled.
    world_.reset();
    eng::Preferences::install(nullptr);
    eng::Device::networkReachable = true;
    fs::remove_all(dir_);
  }

  eng::World& world() { return *world_; }
  eng::PreferenceStore& prefs() { return eng::Preferences::get(); }

  // The name matters to the test that adds a second controller, which ignores the returned
  // reference because that copy destroys itself.
  AdsController& addController(const char* name = "AdsController") {
    AdsController* controller;
    {
      // Holds back the controller's start-up until this scope closes, so the ids and the test mode
      // are set before it initialises the SDKs. Without the hold, the "Initialize 4920113
      // testMode=true" call expected right after this method returns could not carry these values.
      eng::World::Construction hold(world());
      controller = world().createObject(name)->addComponent<AdsController>();
      controller->directGameId_And = "4920113";
      controller->mediationAppKey = "app-key";
      controller->useDirectTestMode = true;
      // The payout tests count on this amount: 10 in cash becomes 510, and an empty purse becomes
      // 500.
      controller->Reward_CashValue = 500;
    }
    return *controller;
  }
  // A controller whose start-up has been answered: everything loaded, records cleared.
  AdsController& startedController() {
    AdsController& controller = addController();
    // One simulated second outlasts the 0.25 s a load takes to be answered. Flags such as noFill
    // must be set before this method is called if they are to affect the start-up loads.
    runFor(1);
    // Only the call records are cleared. The log keeps its start-up lines, which the offline test
    // reads; tests that count later lines call logged() first to discard them.
    MediationSdk::calls.clear();
    DirectAdNetwork::calls.clear();
    return controller;
  }
  // Log lines since the last call.
  static std::vector<std::string> logged() {
    // Draining empties the log, so a line is returned by one call and not by the next. Calling
    // this without using the result is how tests drop earlier output.
    std::vector<std::string> lines;
    for (const eng::LogLine& line : eng::Log::drain()) lines.push_back(line.text);
    return lines;
  }
  // Counts lines that contain the part, not occurrences: a line holding it twice still counts
  // once.
  static long count(const std::vector<std::string>& lines, const std::string& part) {
    return std::count_if(lines.begin(), lines.end(),
                         [&](const std::string& l) { return l.find(part) != std::string::npos; });
  }

  // The process id and the test name keep tests that run side by side out of each other's
  // directory. The initialiser runs before the constructor body, which already needs the path.
  fs::path dir_ =
      fs::temp_directory_path() / ("fps-ads-" + std::to_string(getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Hands the frame stepping the current world, so runFor keeps working after a table test has
  // replaced world_.
  eng::World& steppedWorld() override { return world(); }

  // A pointer, so that table tests can destroy the world and build a fresh one for each row.
  std::unique_ptr<eng::World> world_;
};

TEST_F(AdsControllerTest, StartUpInitialisesBothSdksLoadsEveryPlacementAndSurvivesLoads) {
  AdsController& controller = addController();
  EXPECT_EQ(AdsController::Instance.get(), &controller);
  EXPECT_THAT(world().keptRoots(), Contains(&controller.gameObject()));
  // Checked before a single frame has run: the direct network is initialised and asked for both
  // placements as part of the controller's construction.
  EXPECT_THAT(DirectAdNetwork::calls,
              ElementsAre("Initialize 4920113 testMode=true", "Load rewardedVideo", "Load video"));
  runFor(1);
  EXPECT_THAT(MediationSdk::calls,
              ElementsAre("validateIntegration", "init app-key", "loadInterstitial"));
  EXPECT_TRUE(controller.isDirectAdLoaded);
  EXPECT_TRUE(MediationSdk::Agent().isInterstitialReady());
  const std::vector<std::string> lines = logged();
  // Gives the index of an exact line, or the number of lines when it is absent. A missing earlier
  // stage therefore fails the order check that follows it, and the comparison with lines.size()
  // catches a missing last stage.
  const auto at = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
  };
  EXPECT_LT(at("AdsController: creation stage"), at("AdsController: activation stage"));
  EXPECT_LT(at("AdsController: activation stage"), at("AdsController: first-frame stage"));
  EXPECT_LT(at("AdsController: first-frame stage"), static_cast<long>(lines.size()));
  EXPECT_EQ(count(lines, "AdsController: I got InterstitialAdReadyEvent"), 1);
  EXPECT_EQ(count(lines, "AdsController: I got OnDirectAdLoaded, placement: video"), 1);
}

// A payout looks at reward2x, then revive, then reward, and stops at the first that equals 1,
// setting it to 0. With reward2x and reward both 1, reward2x is consumed, reward stays 1 and the
// cash stays at 10; a second payout would be needed for the cash.
TEST_F(AdsControllerTest, APayoutConsumesOnlyTheFirstKeyThatIsExactlyOne) {
  struct Case {
    const char* name;
    int reward2x, revive, reward;
    int cashAfter;  // from 10
    int reward2xAfter, reviveAfter, rewardAfter;
  };
  const Case cases[] = {
      {"all pending: doubled reward first", 1, 1, 1, 10, 0, 1, 1},
      {"revive before cash", 0, 1, 1, 10, 0, 0, 1},
      {"cash reward", 0, 0, 1, 510, 0, 0, 0},
      {"doubled and cash: no cash", 1, 0, 1, 10, 0, 0, 1},
      {"not exactly one", 2, 2, 2, 10, 2, 2, 2},
      {"nothing pending", 0, 0, 0, 10, 0, 0, 0},
  };
  // One controller serves all the rows, because each row writes the four keys anew and so inherits
  // nothing from the row before.
  AdsController& controller = startedController();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prefs().setInt("Cash", 10);
    prefs().setInt("reward2x", c.reward2x);
    prefs().setInt("revive", c.revive);
    prefs().setInt("reward", c.reward);
    controller.Call_AllRewardedVideoSuccess();
    EXPECT_EQ(prefs().getInt("Cash"), c.cashAfter);
    EXPECT_EQ(prefs().getInt("reward2x"), c.reward2xAfter);
    EXPECT_EQ(prefs().getInt("revive"), c.reviveAfter);
    EXPECT_EQ(prefs().getInt("reward"), c.rewardAfter);
  }
}

// Call_Rewarded tries mediation before the direct network, and Call_Rewarded_Menu the other way
// round. The rows also pin a difference in payment: a skipped mediation video pays nothing, while
// a skipped direct one still pays.
TEST_F(AdsControllerTest, ARewardedVideoFromEitherSourcePaysInItsFallbackOrder) {
  struct Case {
    const char* name;
    // Runs before start-up because noFill has to be in force when the placements are first loaded;
    // that decides which source has a video to show.
    std::function<void()> set;       // before start-up
    std::function<void()> setLater;  // after start-up
    void (AdsController::*call)();
    // True for the two calls that choose a source: they set the three reward keys to 0 before the
    // video plays. ShowDirectRewardedVideo leaves them as they were.
    bool resetsKeys;
    bool byMediation;  // else by the direct network
    bool paid;
  };
  const Case cases[] = {
      {"mediation first", [] {}, [] {}, &AdsController::Call_Rewarded, true, true, true},
      {"mediation skipped pays nothing", [] {}, [] { MediationSdk::skipAds = true; },
       &AdsController::Call_Rewarded, true, true, false},
      {"no mediation video: direct", [] { MediationSdk::noFill = true; }, [] {},
       &AdsController::Call_Rewarded, true, false, true},
      {"menu: direct first, skipped still pays", [] {}, [] { DirectAdNetwork::skipAds = true; },
       &AdsController::Call_Rewarded_Menu, true, false, true},
      {"menu: nothing direct: mediation", [] { DirectAdNetwork::noFill = true; }, [] {},
       &AdsController::Call_Rewarded_Menu, true, true, true},
      {"direct only", [] {}, [] {}, &AdsController::ShowDirectRewardedVideo, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old world is destroyed before the simulations are reset, so the previous row's
    // controller cannot act on the fresh state.
    world_.reset();
    MediationSdk::resetSimulation();
    DirectAdNetwork::resetSimulation();
    // Clearing removes Cash as well, so a paid row ends at exactly 500 and not at 500 more than
    // the row before.
    prefs().clear();
    world_ = std::make_unique<eng::World>();
    c.set();
    AdsController& controller = startedController();
    c.setLater();
    // The keys start at 1 so that a reset to 0 can be told from keys that were never set.
    for (const char* key : {"reward2x", "revive", "reward"}) prefs().setInt(key, 1);
    (controller.*c.call)();
    for (const char* key : {"reward2x", "revive", "reward"})
      EXPECT_EQ(prefs().getInt(key), c.resetsKeys ? 0 : 1) << key;
    // A cash reward pending while the video plays.
    prefs().setInt("reward2x", 0);
    // Exactly one key is left pending, since a payout handles one key per call: a pending reward2x
    // or revive would be consumed instead and no cash would show up.
    prefs().setInt("revive", 0);
    prefs().setInt("reward", 1);
    runFor(3);
    // Without fill the mediation interstitial load keeps being retried during these three seconds.
    // Those entries have nothing to do with the rewarded video and would break the comparison
    // below.
    if (!c.byMediation) std::erase(MediationSdk::calls, "loadInterstitial");  // no fill retries
    // One comparison serves both kinds of row: a mediation row must have made this single call and
    // no other, while a direct row must have a different list.
    EXPECT_EQ(MediationSdk::calls == std::vector<std::string>{"showRewardedVideo"}, c.byMediation);
    if (c.byMediation) {
      EXPECT_THAT(DirectAdNetwork::calls, Not(Contains("Show rewardedVideo")));
    } else {
      // Shown, then both placements reloaded once it completed.
      EXPECT_THAT(DirectAdNetwork::calls,
                  ElementsAre("Show rewardedVideo", "Load rewardedVideo", "Load video"));
    }
    // An unpaid row keeps its pending reward: cash stays 0 and the key stays 1, so both sides of
    // the payout are checked.
    EXPECT_EQ(prefs().getInt("Cash"), c.paid ? 500 : 0);
    EXPECT_EQ(prefs().getInt("reward"), c.paid ? 0 : 1);
  }
}

TEST_F(AdsControllerTest, AnInterstitialComesFromMediationWhenReadyElseFromTheDirectVideo) {
  struct Case {
    const char* name;
    bool mediationFills;
    bool directFills;
    // Both lists are compared whole and in order, so an extra call fails a row just as a missing
    // one does.
    std::vector<std::string> mediationCalls;
    std::vector<std::string> directCalls;
    const char* logLine;
  };
  const Case cases[] = {
      {"mediation ready",
       true,
       true,
       {"showInterstitial", "loadInterstitial"},  // reloaded once closed
       {},
       "MediationSdk: showing interstitial ad, placement interstitial"},
      {"mediation not ready",
       false,
       true,
       {},
       {"Show video", "Load rewardedVideo", "Load video"},
       "DirectAdNetwork: showing interstitial video ad, placement video (test mode)"},
      {"neither has one: direct is still asked",
       false,
       false,
       {},
       {"Show video"},
       "AdsController: I got OnDirectAdShowFailure, placement: video, error: NotReady"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world_.reset();
    MediationSdk::resetSimulation();
    DirectAdNetwork::resetSimulation();
    world_ = std::make_unique<eng::World>();
    // Set after the reset, which would undo it, and before start-up, whose loads it has to govern.
    MediationSdk::noFill = !c.mediationFills;
    DirectAdNetwork::noFill = !c.directFills;
    AdsController& controller = startedController();
    // Drops the start-up lines, so the count below covers only what the show request brought
    // about.
    logged();
    controller.ShowInterstitialWithFallback();
    // Long enough for the ad to be watched and closed and for the reloads to be requested. In the
    // last row nothing was shown, so no reload follows the failed "Show video".
    runFor(MediationSdk::watchTime + 0.6f);
    if (!c.mediationFills) std::erase(MediationSdk::calls, "loadInterstitial");  // its retries
    EXPECT_EQ(MediationSdk::calls, c.mediationCalls);
    EXPECT_EQ(DirectAdNetwork::calls, c.directCalls);
    EXPECT_EQ(count(logged(), c.logLine), 1);
  }
}

// ShowDirectInterstitial goes by isDirectAdLoaded and asks for either a show or a load, never
// both. This differs from ShowInterstitialWithFallback, which asks the direct network to show even
// when nothing is loaded.
TEST_F(AdsControllerTest, TheDirectInterstitialShowsWhenLoadedAndIsLoadedOtherwise) {
  for (bool fills : {true, false}) {
    SCOPED_TRACE(fills ? "loaded" : "not loaded");
    world_.reset();
    DirectAdNetwork::resetSimulation();
    world_ = std::make_unique<eng::World>();
    DirectAdNetwork::noFill = !fills;
    AdsController& controller = startedController();
    EXPECT_EQ(controller.isDirectAdLoaded, fills);
    controller.ShowDirectInterstitial();
    // No frame runs after the request, so the reload that follows a completed video is not in the
    // list yet.
    EXPECT_THAT(DirectAdNetwork::calls, ElementsAre(fills ? "Show video" : "Load video"));
  }
}

// The mediation calls but the retried interstitial loads, which no fill brings along.
std::vector<std::string> mediationBannerCalls() {
  // Works on a copy and then clears the record, so each call reports what happened since the last
  // one. The direct network's record is left alone and has to be cleared separately.
  std::vector<std::string> calls = MediationSdk::calls;
  std::erase(calls, "loadInterstitial");
  MediationSdk::calls.clear();
  return calls;
}

// The choice rests on isMediationBannerLoaded, which holds the outcome of the last mediation
// answer. While it is false, a banner request goes to both networks; once a mediation banner
// loads, later requests go to mediation alone.
TEST_F(AdsControllerTest, TheDirectBannerIsUsedOnlyAfterAMediationBannerFailed) {
  MediationSdk::noFill = true;
  AdsController& controller = startedController();
  controller.Call_Banner();
  EXPECT_THAT(mediationBannerCalls(), ElementsAre("loadBanner BANNER TOP"));
  EXPECT_TRUE(DirectAdNetwork::calls.empty());
  // The answer arrives some frames after the request; until then the controller has no failure to
  // act on, which is why the first request stayed with mediation.
  runFor(0.5f);
  EXPECT_FALSE(controller.isMediationBannerLoaded);

  MediationSdk::noFill = false;
  // The result is dropped on purpose, to start the next check from an empty record.
  mediationBannerCalls();
  // The last answer was a failure, so mediation is asked again and the direct banner is shown at
  // once, without waiting for the new answer. That answer now succeeds, which leaves both banners
  // showing.
  controller.ShowBannerWithFallback();
  EXPECT_THAT(mediationBannerCalls(), ElementsAre("loadBanner BANNER TOP"));
  EXPECT_THAT(DirectAdNetwork::calls,
              ElementsAre("Banner.SetPosition TopCenter", "Banner.Show bannerAds"));
  runFor(0.5f);
  EXPECT_TRUE(DirectAdNetwork::Banner::isShown());
  EXPECT_TRUE(MediationSdk::Agent().isBannerShown());
  EXPECT_TRUE(controller.isMediationBannerLoaded);  // loaded again: the next call stays there

  DirectAdNetwork::calls.clear();
  mediationBannerCalls();
  // Hides both networks' banners, as both are showing here. The mediation banner is destroyed, so
  // it must be loaded again to reappear, while the direct one is hidden with destroy=false.
  controller.Call_HideBanner_All();
  EXPECT_THAT(mediationBannerCalls(), ElementsAre("destroyBanner"));
  EXPECT_THAT(DirectAdNetwork::calls, ElementsAre("Banner.Hide destroy=false"));
  EXPECT_FALSE(DirectAdNetwork::Banner::isShown());
  EXPECT_FALSE(MediationSdk::Agent().isBannerShown());
  controller.Call_Banner();
  runFor(0.5f);
  EXPECT_THAT(mediationBannerCalls(), ElementsAre("loadBanner BANNER TOP"));
  // The record was not cleared after the hide, so this is still that one entry: the new request
  // made no call to the direct network.
  EXPECT_THAT(DirectAdNetwork::calls, ElementsAre("Banner.Hide destroy=false"));
  EXPECT_FALSE(DirectAdNetwork::Banner::isShown());
  EXPECT_TRUE(MediationSdk::Agent().isBannerShown());
}

// Accepting GDPR sends two metadata entries, gdpr and then privacy; accepting CCPA sends the
// second alone. Both store AdsAccept as 1, which is what IsAdsAccepted reads back.
TEST_F(AdsControllerTest, ConsentSendsItsMetadataAndStoresAdsAccept) {
  struct Case {
    const char* name;
    void (AdsController::*accept)();
    std::vector<std::string> metadata;
  };
  const Case cases[] = {
      {"GDPR also records CCPA",
       &AdsController::AcceptGDPR,
       {"SetMetaData gdpr consent=true", "SetMetaData privacy consent=true"}},
      {"CCPA alone", &AdsController::AcceptCCPA, {"SetMetaData privacy consent=true"}},
  };
  AdsController& controller = startedController();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Takes away the previous row's consent; a missing key must read as not accepted.
    prefs().remove("AdsAccept");
    DirectAdNetwork::calls.clear();
    EXPECT_FALSE(controller.IsAdsAccepted());
    (controller.*c.accept)();
    EXPECT_EQ(DirectAdNetwork::calls, c.metadata);
    EXPECT_EQ(prefs().getInt("AdsAccept"), 1);
    EXPECT_TRUE(controller.IsAdsAccepted());
  }
  // A stored 0 means the same as no key at all.
  prefs().setInt("AdsAccept", 0);
  EXPECT_FALSE(controller.IsAdsAccepted());
}

TEST_F(AdsControllerTest, OfflineTheDirectOnlyOperationsDoNothingAndTheFallbackStillAsks) {
  // Must come before start-up, so that the direct network's initialisation fails and the
  // controller begins uninitialised.
  eng::Device::networkReachable = false;
  AdsController& controller = startedController();
  EXPECT_FALSE(controller.isInternetAvailable());
  EXPECT_FALSE(controller.isDirectAdLoaded);
  EXPECT_FALSE(DirectAdNetwork::IsInitialized());
  // This line was logged during start-up and is still there because startedController clears the
  // call records but not the log.
  EXPECT_EQ(count(logged(), "I got OnInitializationFailed, error: NoConnection"), 1);
  controller.PrepareDirectInterstitial();
  controller.PrepareDirectInterstitialVideo();
  controller.ShowDirectRewardedVideo();
  EXPECT_TRUE(DirectAdNetwork::calls.empty());
  // The fallback does not check the connection first: with no mediation ad to show, it passes the
  // request on to the direct network.
  controller.ShowInterstitialWithFallback();
  EXPECT_THAT(DirectAdNetwork::calls, ElementsAre("Show video"));

  eng::Device::networkReachable = true;
  DirectAdNetwork::calls.clear();
  // With the connection back and the network still uninitialised, preparing repeats the whole
  // start-up sequence, so a game started offline gets its direct ads without a restart.
  controller.PrepareDirectInterstitial();
  EXPECT_THAT(DirectAdNetwork::calls,
              ElementsAre("Initialize 4920113 testMode=true", "Load rewardedVideo", "Load video"));
  runFor(0.5f);
  EXPECT_TRUE(controller.isDirectAdLoaded);
  controller.PrepareDirectInterstitialVideo();  // initialised now: nothing to do
  EXPECT_EQ(DirectAdNetwork::calls.size(), 3u);
}

// Real times of the mediation interstitial load requests made while running `seconds`.
std::vector<double> loadTimes(eng::World& world, float seconds) {
  std::vector<double> times;
  // Starts at the end of the record, so requests made before this call are not reported. The
  // record must not be cleared while this runs, or the position would no longer match.
  size_t seen = MediationSdk::calls.size();
  // Counts whole frames, 250 s being 15000 steps, so rounding errors do not build up as they would
  // when adding up frame times.
  for (long i = std::lround(seconds * 60); i > 0; --i) {
    world.step(1 / 60.0f);
    // Looks at the entries added by this frame and gives them its time, so a time is exact to one
    // frame.
    for (; seen < MediationSdk::calls.size(); ++seen)
      if (MediationSdk::calls[seen] == "loadInterstitial") times.push_back(world.time.realTime);
  }
  return times;
}

TEST_F(AdsControllerTest, AFailedInterstitialLoadIsRetriedAfterAPauseDoublingToAMinute) {
  // Set before the controller exists, so its very first load fails. addController is used instead
  // of startedController, which would run a second and clear the first request from the record.
  MediationSdk::failToLoad = true;
  addController();
  // Nine requests are needed to measure eight pauses. The pauses add up to 183 s and the eight
  // answers to 2 s, so 185 s would do and 250 s leaves room.
  const std::vector<double> times = loadTimes(world(), 250);
  // Each request is answered 0.25 s later and the retry follows after the pause; either may land
  // a frame late.
  const double pauses[] = {1, 2, 4, 8, 16, 32, 60, 60};
  // Stops the test here if requests are missing, because the loop reads one entry past each
  // pause's index.
  ASSERT_GE(times.size(), std::size(pauses) + 1);
  // The third gap, for example, should be 0.25 + 4 = 4.25 s. After 32 the doubled pause would be
  // 64, which the limit cuts to 60, and it stays there.
  for (size_t i = 0; i < std::size(pauses); ++i)
    EXPECT_NEAR(times[i + 1] - times[i], 0.25 + pauses[i], 2.5 / 60) << "after failure " << i + 1;
  EXPECT_THAT(logged(), Contains("AdsController: I got InterstitialAdLoadFailedEvent, code: 4, "
                                 "description: the load failed (MediationSdk.failToLoad)"));

  // A load that succeeds starts the pause over.
  MediationSdk::failToLoad = false;
  // A retry may still be waiting out a full 60 s pause; with 0.25 s for its answer it is done
  // within 61 s.
  loadTimes(world(), 61);
  ASSERT_TRUE(MediationSdk::Agent().isInterstitialReady());
  MediationSdk::failToLoad = true;
  MediationSdk::Agent().showInterstitial();  // closing it asks for the next one, which fails
  const std::vector<double> after = loadTimes(world(), 5);
  // Five seconds hold the request made on closing and one retry. Had the pause stayed at 60 s, the
  // retry would fall outside and only one request would be seen.
  ASSERT_EQ(after.size(), 2u);
  EXPECT_NEAR(after[1] - after[0], 0.25 + 1, 2.5 / 60);
}

// A row pairs one SDK event with the text the controller must log for it.
struct EventLineCase {
  // Raises the event directly on the SDK object, so events that the simulated ads may not produce
  // can be tested too.
  std::function<void(MediationSdk&)> raise;
  const char* line;  // after "AdsController: I got "
};

TEST_F(AdsControllerTest, EveryMediationEventIsLoggedOnceWithItsValues) {
  startedController();
  // The error, the placement and the instance "7" carry different values, so a handler that logs
  // the wrong field fails its row. The lambdas capture these locals by reference, and they outlive
  // the loop that calls them.
  const ads::MediationError e{5, "no fill"};
  const ads::MediationPlacement p{"rewardedVideo", "coins", 20};
  using S = MediationSdk;
  const EventLineCase cases[] = {
      {[](S& s) { s.onRewardedVideoAvailabilityChangedEvent.raise(false); },
       "RewardedVideoAvailabilityChangedEvent, value: false"},
      {[](S& s) { s.onRewardedVideoAdOpenedEvent.raise(); }, "RewardedVideoAdOpenedEvent"},
      {[&](S& s) { s.onRewardedVideoAdRewardedEvent.raise(p); },
       "RewardedVideoAdRewardedEvent, rewardAmount: 20, rewardName: coins"},
      {[](S& s) { s.onRewardedVideoAdClosedEvent.raise(); }, "RewardedVideoAdClosedEvent"},
      {[](S& s) { s.onRewardedVideoAdStartedEvent.raise(); }, "RewardedVideoAdStartedEvent"},
      {[](S& s) { s.onRewardedVideoAdEndedEvent.raise(); }, "RewardedVideoAdEndedEvent"},
      {[&](S& s) { s.onRewardedVideoAdShowFailedEvent.raise(e); },
       "RewardedVideoAdShowFailedEvent, code: 5, description: no fill"},
      {[&](S& s) { s.onRewardedVideoAdClickedEvent.raise(p); },
       "RewardedVideoAdClickedEvent, rewardName: coins"},
      {[](S& s) { s.onRewardedVideoAdLoadedDemandOnlyEvent.raise("7"); },
       "RewardedVideoAdLoadedDemandOnlyEvent, instance: 7"},
      {[&](S& s) { s.onRewardedVideoAdLoadFailedDemandOnlyEvent.raise("7", e); },
       "RewardedVideoAdLoadFailedDemandOnlyEvent, instance: 7, code: 5, description: no fill"},
      {[](S& s) { s.onRewardedVideoAdOpenedDemandOnlyEvent.raise("7"); },
       "RewardedVideoAdOpenedDemandOnlyEvent, instance: 7"},
      {[](S& s) { s.onRewardedVideoAdRewardedDemandOnlyEvent.raise("7"); },
       "RewardedVideoAdRewardedDemandOnlyEvent, instance: 7"},
      {[](S& s) { s.onRewardedVideoAdClosedDemandOnlyEvent.raise("7"); },
       "RewardedVideoAdClosedDemandOnlyEvent, instance: 7"},
      {[&](S& s) { s.onRewardedVideoAdShowFailedDemandOnlyEvent.raise("7", e); },
       "RewardedVideoAdShowFailedDemandOnlyEvent, instance: 7, code: 5, description: no fill"},
      {[](S& s) { s.onRewardedVideoAdClickedDemandOnlyEvent.raise("7"); },
       "RewardedVideoAdClickedDemandOnlyEvent, instance: 7"},
      {[](S& s) { s.onInterstitialAdReadyEvent.raise(); }, "InterstitialAdReadyEvent"},
      {[&](S& s) { s.onInterstitialAdLoadFailedEvent.raise(e); },
       "InterstitialAdLoadFailedEvent, code: 5, description: no fill"},
      {[](S& s) { s.onInterstitialAdShowSucceededEvent.raise(); },
       "InterstitialAdShowSucceededEvent"},
      {[&](S& s) { s.onInterstitialAdShowFailedEvent.raise(e); },
       "InterstitialAdShowFailedEvent, code: 5, description: no fill"},
      {[](S& s) { s.onInterstitialAdClickedEvent.raise(); }, "InterstitialAdClickedEvent"},
      {[](S& s) { s.onInterstitialAdOpenedEvent.raise(); }, "InterstitialAdOpenedEvent"},
      {[](S& s) { s.onInterstitialAdClosedEvent.raise(); }, "InterstitialAdClosedEvent"},
      {[](S& s) { s.onInterstitialAdReadyDemandOnlyEvent.raise("7"); },
       "InterstitialAdReadyDemandOnlyEvent, instance: 7"},
      {[&](S& s) { s.onInterstitialAdLoadFailedDemandOnlyEvent.raise("7", e); },
       "InterstitialAdLoadFailedDemandOnlyEvent, instance: 7, code: 5, description: no fill"},
      {[&](S& s) { s.onInterstitialAdShowFailedDemandOnlyEvent.raise("7", e); },
       "InterstitialAdShowFailedDemandOnlyEvent, instance: 7, code: 5, description: no fill"},
      {[](S& s) { s.onInterstitialAdClickedDemandOnlyEvent.raise("7"); },
       "InterstitialAdClickedDemandOnlyEvent, instance: 7"},
      {[](S& s) { s.onInterstitialAdOpenedDemandOnlyEvent.raise("7"); },
       "InterstitialAdOpenedDemandOnlyEvent, instance: 7"},
      {[](S& s) { s.onInterstitialAdClosedDemandOnlyEvent.raise("7"); },
       "InterstitialAdClosedDemandOnlyEvent, instance: 7"},
      {[](S& s) { s.onBannerAdLoadedEvent.raise(); }, "BannerAdLoadedEvent"},
      {[&](S& s) { s.onBannerAdLoadFailedEvent.raise(e); },
       "BannerAdLoadFailedEvent, code: 5, description: no fill"},
      {[](S& s) { s.onBannerAdClickedEvent.raise(); }, "BannerAdClickedEvent"},
      {[](S& s) { s.onBannerAdScreenPresentedEvent.raise(); }, "BannerAdScreenPresentedEvent"},
      {[](S& s) { s.onBannerAdScreenDismissedEvent.raise(); }, "BannerAdScreenDismissedEvent"},
      {[](S& s) { s.onBannerAdLeftApplicationEvent.raise(); }, "BannerAdLeftApplicationEvent"},
  };
  // Ties the table to the controller: a handler registered for a further event fails here until it
  // has a row.
  EXPECT_EQ(std::size(cases), MediationSdk::Agent().handlerCount()) << "one row per event";
  logged();
  for (const EventLineCase& c : cases) {
    c.raise(MediationSdk::Agent());
    std::vector<std::string> heard;
    // Other lines may be logged on the way, so only the event lines are kept. Requiring exactly
    // one of them catches both a silent handler and one that is registered twice.
    for (const std::string& line : logged())
      if (line.starts_with("AdsController: I got ")) heard.push_back(line);
    EXPECT_THAT(heard, ElementsAre(std::string("AdsController: I got ") + c.line));
  }
}

// A copy notices the existing Instance and removes itself, but not before it has started the
// direct network again. What must not survive it is a handler or a listener, since each event
// would then be handled twice.
TEST_F(AdsControllerTest, ALaterCopyDestroysItselfAndLeavesNoHandlerOrListenerBehind) {
  AdsController& first = startedController();
  const size_t handlers = MediationSdk::Agent().handlerCount();
  // Guards the later comparison, which would prove nothing if no handler had been registered at
  // all.
  ASSERT_GT(handlers, 0u);
  addController("SecondCopy");
  // startedController emptied this record, so these three calls are the copy's own.
  EXPECT_THAT(DirectAdNetwork::calls,
              ElementsAre("Initialize 4920113 testMode=true", "Load rewardedVideo", "Load video"));
  logged();
  // Gives the copy time to be destroyed and its direct loads time to be answered.
  runFor(1);
  EXPECT_EQ(world().findObjectsOfType(AdsController::staticClass(), true).size(), 1u);
  EXPECT_EQ(AdsController::Instance.get(), &first);
  EXPECT_EQ(MediationSdk::Agent().handlerCount(), handlers);
  // The copy's direct answers reach nobody; the first controller asked for none.
  EXPECT_EQ(count(logged(), "I got OnDirectAdLoaded"), 0);

  // Shows the effect of the equal handler counts: one real ad still produces one opened line, from
  // the first controller.
  first.ShowMediationInterstitial();
  runFor(0.5f);
  EXPECT_EQ(count(logged(), "I got InterstitialAdOpenedEvent"), 1);
}

// Deactivating the object leaves its handlers registered and activating it adds another set, so
// from then on each mediation event reaches the controller twice. Code that toggles this object
// has to reckon with that.
TEST_F(AdsControllerTest, ReactivationRegistersASecondSetOfHandlers) {
  AdsController& controller = startedController();
  const size_t handlers = MediationSdk::Agent().handlerCount();
  controller.gameObject().setActive(false);
  controller.gameObject().setActive(true);
  EXPECT_EQ(MediationSdk::Agent().handlerCount(), 2 * handlers);
  logged();
  controller.ShowMediationInterstitial();
  // Covers the ad from opening to closing, as both events are counted.
  runFor(0.5f + MediationSdk::watchTime);
  const std::vector<std::string> lines = logged();
  EXPECT_EQ(count(lines, "I got InterstitialAdOpenedEvent"), 2);
  EXPECT_EQ(count(lines, "I got InterstitialAdClosedEvent"), 2);
  // Closing an interstitial requests the next one from its handler, so two sets of handlers make
  // two requests.
  EXPECT_EQ(std::count(MediationSdk::calls.begin(), MediationSdk::calls.end(), "loadInterstitial"),
            2);
}

// The scene include, loaded twice as the menu scene would be: one controller, set up from it.
TEST_F(AdsControllerTest, TheIncludeBuildsOneControllerThatOutlivesItsSceneBeingLoadedAgain) {
  const fs::path scenes = dir_ / "scenes";
  fs::create_directories(scenes / "ads");
  fs::copy_file(fs::path(FPS_SOURCE_SCENES) / "ads" / "AdsController.json",
                scenes / "ads" / "AdsController.json");
  // The unnamed stream is destroyed at the end of this statement, which writes and closes the file
  // before the scene is loaded.
  std::ofstream(scenes / "Menu.json") << R"({"objects": [{"include": "ads/AdsController.json"}]})";
  eng::SceneFiles::of(world()).setDirectory(scenes);
  ASSERT_TRUE(world().scenes().load("Menu"));
  runFor(1);
  AdsController* first = AdsController::Instance.get();
  ASSERT_NE(first, nullptr);
  // Checks that the ids are filled in, not what they are, so they can change in the scene data
  // without touching this test.
  EXPECT_FALSE(first->directGameId_And.empty());
  EXPECT_FALSE(first->mediationAppKey.empty());
  EXPECT_TRUE(first->isDirectAdLoaded);
  const size_t handlers = MediationSdk::Agent().handlerCount();

  // The second load builds another controller from the include; it must give way to the first,
  // which is kept across scene loads.
  ASSERT_TRUE(world().scenes().load("Menu"));
  runFor(1);
  EXPECT_EQ(world().findObjectsOfType(AdsController::staticClass(), true).size(), 1u);
  // The same pointer as before proves that the first controller survived, where the count of one
  // alone could also mean that it had been replaced.
  EXPECT_EQ(AdsController::Instance.get(), first);
  EXPECT_EQ(MediationSdk::Agent().handlerCount(), handlers);
}

}  // namespace
}  // namespace ads_test
