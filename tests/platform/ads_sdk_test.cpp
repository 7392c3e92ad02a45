// The simulated ad SDKs: when and how they answer, what each setting does to the answer, and
// that a listener or handler taken away hears nothing more.
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/ads/direct_ad_network.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/device/device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "runtime_test_support.h"

namespace ads_test {

// A behaviour that owns mediation handlers in the tests.
class TestAdOwner : public eng::Component {
  ENGINE_CLASS(TestAdOwner, eng::Component)
};

}  // namespace ads_test

// Registered at global scope under its qualified name, which is why the namespace is closed above
// and opened again below.
ENGINE_REGISTER(ads_test::TestAdOwner)

namespace ads_test {
namespace {

using ads::DirectAdNetwork;
using ads::MediationSdk;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsSupersetOf;

// Steps the world in frames of 1/60 s. With the default settings an answer takes 0.25 s and an ad
// plays for 2 s, so the usual run of 0.5 s hears the answer to a call but not yet the closing of
// an ad.
void run(eng::World& world, float seconds) {
  runtime_test::runFor(world, seconds, 1 / 60.0f);
}

// The text overloads turn event arguments into words for the recorder. An argument of type const
// char* would land here, since a pointer converts to bool in preference to std::string, so events
// should pass std::string.
std::string text(bool b) {
  return b ? "true" : "false";
}
std::string text(const std::string& s) {
  return s;
}
// Keeps the code and drops the message, so the expected lines pin the reason for a failure but not
// its wording.
std::string text(const ads::MediationError& e) {
  return std::to_string(e.code);
}
// A reward of 10 Coins becomes "Coins 10".
std::string text(const ads::MediationPlacement& p) {
  return p.rewardName + " " + std::to_string(p.rewardAmount);
}

// Records each raise of a mediation event as "Name arg arg".
struct MediationRecorder {
  // Adds a handler without an owner that appends one line per raise. The fold starts from the
  // event's name and adds a space and the text of each argument: an error with code 3 gives
  // "InterstitialAdLoadFailedEvent 3", and an event without arguments gives its bare name. The
  // handler refers to both this recorder and the event, so neither may go away while the event can
  // still be raised.
  template <typename... Args>
  void listen(ads::MediationEvent<Args...>& event) {
    event.add(nullptr, [this, &event](Args... args) {
      heard.push_back((std::string(event.name()) + ... + (" " + text(args))));
    });
  }
  // One list for all the events listened to, so a comparison with it also checks the order between
  // different events.
  std::vector<std::string> heard;
};

// Every test starts from the default settings with the network up.
class AdSdkTest : public ::testing::Test, public MediationRecorder {
 protected:
  // The settings, the network flag and the log are static and outlive a test, so what an earlier
  // test left behind is cleared here before the next one begins.
  AdSdkTest() {
    MediationSdk::resetSimulation();
    DirectAdNetwork::resetSimulation();
    eng::Device::networkReachable = true;
    eng::Log::drain();
  }
  // The network flag belongs to the device, not to the SDKs, so a test that went offline must not
  // leave it down for tests outside this fixture.
  ~AdSdkTest() override { eng::Device::networkReachable = true; }

  // Takes the lines out of the log as it returns them. Some tests call it for that effect alone,
  // just before the step whose lines they want to see.
  static std::vector<std::string> logged() {
    std::vector<std::string> lines;
    for (const eng::LogLine& line : eng::Log::drain()) lines.push_back(line.text);
    return lines;
  }
};

using MediationSdkTest = AdSdkTest;

// Each row brings about one condition, and the number in its answer is the error code for it: 1
// not initialised, 2 offline, 3 no fill, 4 a failing load.
TEST_F(MediationSdkTest, AnInterstitialLoadFindsAnAdOrSaysWhyNot) {
  struct Case {
    const char* name;
    std::function<void()> set;
    bool initialise;
    const char* answer;
  };
  const Case cases[] = {
      {"fill", [] {}, true, "InterstitialAdReadyEvent"},
      {"not initialised", [] {}, false, "InterstitialAdLoadFailedEvent 1"},
      {"offline", [] { eng::Device::networkReachable = false; }, true,
       "InterstitialAdLoadFailedEvent 2"},
      {"no fill", [] { MediationSdk::noFill = true; }, true, "InterstitialAdLoadFailedEvent 3"},
      {"load fails", [] { MediationSdk::failToLoad = true; }, true,
       "InterstitialAdLoadFailedEvent 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The handlers are added again on every turn while one answer is expected, so the test counts
    // on those of the turn before being gone by then.
    MediationSdk::resetSimulation();
    eng::Device::networkReachable = true;
    heard.clear();
    eng::World world;
    MediationSdk& sdk = MediationSdk::Agent();
    listen(sdk.onInterstitialAdReadyEvent);
    listen(sdk.onInterstitialAdLoadFailedEvent);
    if (c.initialise) sdk.init("key");
    // Applied after init, so the offline row tests a load without a network and not an
    // initialisation without one.
    c.set();
    sdk.loadInterstitial();
    sdk.loadInterstitial();  // joins the load on its way: one answer
    run(world, 0.5f);
    EXPECT_THAT(heard, ElementsAre(c.answer));
    // Readiness has to agree with the event: true for the filled row, false after each kind of
    // failure.
    EXPECT_EQ(sdk.isInterstitialReady(), std::string(c.answer) == "InterstitialAdReadyEvent");
  }
}

TEST_F(MediationSdkTest, AShownInterstitialIsLoggedOpensAndClosesAfterTheWatchTime) {
  struct Case {
    const char* name;
    bool load;
    bool failToShow;
    bool click;
    std::vector<std::string> opened;  // heard within the response delay
    // Also used for the log check: an ad that will close is one that was shown, and a shown ad is
    // logged.
    bool closes;
  };
  const Case cases[] = {
      {"shown",
       true,
       false,
       false,
       {"InterstitialAdOpenedEvent", "InterstitialAdShowSucceededEvent"},
       true},
      {"clicked",
       true,
       false,
       true,
       {"InterstitialAdOpenedEvent", "InterstitialAdShowSucceededEvent",
        "InterstitialAdClickedEvent"},
       true},
      {"nothing loaded", false, false, false, {"InterstitialAdShowFailedEvent 5"}, false},
      {"show fails", true, true, false, {"InterstitialAdShowFailedEvent 6"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MediationSdk::resetSimulation();
    heard.clear();
    eng::World world;
    MediationSdk& sdk = MediationSdk::Agent();
    sdk.init("key");
    if (c.load) sdk.loadInterstitial();
    run(world, 0.5f);
    // Listening starts after the load has been answered, which keeps the ready event out of the
    // list. The loop needs pointers of one type, so it holds the events without arguments; the
    // show failure carries an error and is added separately.
    for (auto* event : {&sdk.onInterstitialAdOpenedEvent, &sdk.onInterstitialAdShowSucceededEvent,
                        &sdk.onInterstitialAdClickedEvent, &sdk.onInterstitialAdClosedEvent})
      listen(*event);
    listen(sdk.onInterstitialAdShowFailedEvent);
    // Set once the ad has loaded, so the failing row gets as far as showing and answers 6, not 5
    // for nothing loaded.
    MediationSdk::failToShow = c.failToShow;
    MediationSdk::clickAds = c.click;
    // Empties the log, so the comparison below sees what the show itself writes.
    logged();
    sdk.showInterstitial();
    EXPECT_FALSE(sdk.isInterstitialReady());  // used up at once
    run(world, 0.5f);
    EXPECT_THAT(heard, ElementsAreArray(c.opened));
    // A show that works must log this line and nothing else. For a failed one the check rules out
    // just this exact log, so it may write other lines.
    EXPECT_EQ(logged() == std::vector<std::string>{"MediationSdk: showing interstitial ad, "
                                                   "placement interstitial"},
              c.closes);
    // Counted from the show, the ad opens at 0.25 s and closes at 2.25 s. The run above stopped at
    // 0.5 s, between the two, and this one ends at 2.5 s.
    run(world, MediationSdk::watchTime);
    std::vector<std::string> all = c.opened;
    if (c.closes) all.push_back("InterstitialAdClosedEvent");
    EXPECT_THAT(heard, ElementsAreArray(all));
  }
}

// No load is ever asked for: the SDK fetches a video by itself after init and again after a show.
// Skipping takes away the reward alone; the ended and closed events still come.
TEST_F(MediationSdkTest, ARewardedVideoIsKeptAvailableAndRewardsUnlessSkipped) {
  for (bool skip : {false, true}) {
    SCOPED_TRACE(skip ? "skipped" : "watched");
    MediationSdk::resetSimulation();
    heard.clear();
    eng::World world;
    MediationSdk& sdk = MediationSdk::Agent();
    // Added before init, because the first availability change is the answer to init and opens the
    // expected list.
    listen(sdk.onRewardedVideoAvailabilityChangedEvent);
    for (auto* event : {&sdk.onRewardedVideoAdOpenedEvent, &sdk.onRewardedVideoAdStartedEvent,
                        &sdk.onRewardedVideoAdEndedEvent, &sdk.onRewardedVideoAdClosedEvent})
      listen(*event);
    listen(sdk.onRewardedVideoAdRewardedEvent);
    listen(sdk.onRewardedVideoAdClickedEvent);
    sdk.init("key");
    run(world, 0.5f);
    EXPECT_TRUE(sdk.isRewardedVideoAvailable());
    MediationSdk::skipAds = skip;
    MediationSdk::clickAds = true;
    sdk.showRewardedVideo();
    EXPECT_FALSE(sdk.isRewardedVideoAvailable());
    // Three seconds from the show: the video opens at 0.25 s and closes at 2.25 s, which leaves
    // 0.75 s for the next one to load and be announced.
    run(world, 0.5f + MediationSdk::watchTime + 0.5f);
    std::vector<std::string> expected{
        "RewardedVideoAvailabilityChangedEvent true",  "RewardedVideoAdOpenedEvent",
        "RewardedVideoAvailabilityChangedEvent false", "RewardedVideoAdStartedEvent",
        "RewardedVideoAdClickedEvent Coins 10",        "RewardedVideoAdEndedEvent"};
    // The reward belongs between the ended and the closed event, so it is put in here and not
    // appended at the end.
    if (!skip) expected.push_back("RewardedVideoAdRewardedEvent Coins 10");
    expected.push_back("RewardedVideoAdClosedEvent");
    expected.push_back("RewardedVideoAvailabilityChangedEvent true");  // the next one loaded
    EXPECT_THAT(heard, ElementsAreArray(expected));
  }
}

TEST_F(MediationSdkTest, AnUnavailableRewardedVideoIsLookedForAgainUntilFound) {
  eng::World world;
  MediationSdk& sdk = MediationSdk::Agent();
  listen(sdk.onRewardedVideoAvailabilityChangedEvent);
  listen(sdk.onRewardedVideoAdShowFailedEvent);
  // Offline before init, so the first search for a video already fails.
  eng::Device::networkReachable = false;
  sdk.init("key");
  run(world, 5);
  sdk.showRewardedVideo();
  run(world, 0.5f);
  // Five seconds of searching in vain raise no availability event, because the answer never
  // changed from unavailable. Only the show is answered, with code 5.
  EXPECT_THAT(heard, ElementsAre("RewardedVideoAdShowFailedEvent 5"));
  eng::Device::networkReachable = true;
  // Waits for a whole recheck interval, as the network may return just after a check, and 0.5 s
  // more for the answer to the next one.
  run(world, MediationSdk::kRewardedVideoRecheck + 0.5f);
  EXPECT_THAT(heard, ElementsAre("RewardedVideoAdShowFailedEvent 5",
                                 "RewardedVideoAvailabilityChangedEvent true"));
}

// A banner needs no separate show call: loading it also puts it on screen. Destroying it before
// the answer is due must silence the answer as well, so that row expects no event at all.
TEST_F(MediationSdkTest, ABannerLoadsAndShowsOrFailsAndADestroyedOneNeverAppears) {
  struct Case {
    const char* name;
    bool noFill;
    bool click;
    bool destroyAtOnce;
    std::vector<std::string> heard;
    bool shown;
  };
  const Case cases[] = {
      {"loads", false, false, false, {"BannerAdLoadedEvent"}, true},
      {"no fill", true, false, false, {"BannerAdLoadFailedEvent 3"}, false},
      {"destroyed before its answer", false, false, true, {}, false},
      {"clicked",
       false,
       true,
       false,
       {"BannerAdLoadedEvent", "BannerAdClickedEvent", "BannerAdScreenPresentedEvent",
        "BannerAdScreenDismissedEvent", "BannerAdLeftApplicationEvent"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MediationSdk::resetSimulation();
    heard.clear();
    eng::World world;
    MediationSdk& sdk = MediationSdk::Agent();
    for (auto* event : {&sdk.onBannerAdLoadedEvent, &sdk.onBannerAdClickedEvent,
                        &sdk.onBannerAdScreenPresentedEvent, &sdk.onBannerAdScreenDismissedEvent,
                        &sdk.onBannerAdLeftApplicationEvent})
      listen(*event);
    listen(sdk.onBannerAdLoadFailedEvent);
    sdk.init("key");
    MediationSdk::noFill = c.noFill;
    MediationSdk::clickAds = c.click;
    sdk.loadBanner(ads::MediationBannerSize::Banner, ads::MediationBannerPosition::Top);
    // Comes before any time has run, so the load is still waiting for its answer.
    if (c.destroyAtOnce) sdk.destroyBanner();
    // Runs well past the answer at 0.25 s, so a late event or a banner appearing after its
    // destruction would be caught.
    run(world, 0.5f + MediationSdk::watchTime);
    EXPECT_THAT(heard, ElementsAreArray(c.heard));
    EXPECT_EQ(sdk.isBannerShown(), c.shown);
  }
  // The reset at the top of each turn clears the recorded calls, so these two are from the last
  // row alone.
  EXPECT_THAT(MediationSdk::calls, ElementsAre("init key", "loadBanner BANNER TOP"));
}

// The first argument heard is the instance id, here 7, and a show failure adds its code: "7 5" is
// instance 7 with nothing loaded. Clicks are on in every row, so each ad that opens is also
// clicked.
TEST_F(MediationSdkTest, DemandOnlyInstancesAnswerWithTheirId) {
  struct Case {
    const char* name;
    bool load;
    bool rewarded;
    bool skip;
    std::vector<std::string> heard;
  };
  const Case cases[] = {
      {"interstitial",
       true,
       false,
       false,
       {"InterstitialAdReadyDemandOnlyEvent 7", "InterstitialAdOpenedDemandOnlyEvent 7",
        "InterstitialAdClickedDemandOnlyEvent 7", "InterstitialAdClosedDemandOnlyEvent 7"}},
      {"interstitial not loaded",
       false,
       false,
       false,
       {"InterstitialAdShowFailedDemandOnlyEvent 7 5"}},
      {"rewarded video",
       true,
       true,
       false,
       {"RewardedVideoAdLoadedDemandOnlyEvent 7", "RewardedVideoAdOpenedDemandOnlyEvent 7",
        "RewardedVideoAdClickedDemandOnlyEvent 7", "RewardedVideoAdRewardedDemandOnlyEvent 7",
        "RewardedVideoAdClosedDemandOnlyEvent 7"}},
      {"rewarded video skipped",
       true,
       true,
       true,
       {"RewardedVideoAdLoadedDemandOnlyEvent 7", "RewardedVideoAdOpenedDemandOnlyEvent 7",
        "RewardedVideoAdClickedDemandOnlyEvent 7", "RewardedVideoAdClosedDemandOnlyEvent 7"}},
      {"rewarded video not loaded",
       false,
       true,
       false,
       {"RewardedVideoAdShowFailedDemandOnlyEvent 7 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MediationSdk::resetSimulation();
    heard.clear();
    eng::World world;
    MediationSdk& sdk = MediationSdk::Agent();
    for (auto* event :
         {&sdk.onInterstitialAdReadyDemandOnlyEvent, &sdk.onInterstitialAdOpenedDemandOnlyEvent,
          &sdk.onInterstitialAdClickedDemandOnlyEvent, &sdk.onInterstitialAdClosedDemandOnlyEvent,
          &sdk.onRewardedVideoAdLoadedDemandOnlyEvent, &sdk.onRewardedVideoAdOpenedDemandOnlyEvent,
          &sdk.onRewardedVideoAdClickedDemandOnlyEvent,
          &sdk.onRewardedVideoAdRewardedDemandOnlyEvent,
          &sdk.onRewardedVideoAdClosedDemandOnlyEvent})
      listen(*event);
    // These two carry an error besides the id, a different event type from those above, so they
    // need a loop of their own.
    for (auto* event : {&sdk.onInterstitialAdShowFailedDemandOnlyEvent,
                        &sdk.onRewardedVideoAdShowFailedDemandOnlyEvent})
      listen(*event);
    sdk.init("key");
    MediationSdk::clickAds = true;
    MediationSdk::skipAds = c.skip;
    // Without a load the show below is the first thing asked of the instance, and the failure is
    // the whole list.
    if (c.load) {
      c.rewarded ? sdk.loadRewardedVideoDemandOnly("7") : sdk.loadInterstitialDemandOnly("7");
      run(world, 0.5f);
    }
    c.rewarded ? sdk.showRewardedVideoDemandOnly("7") : sdk.showInterstitialDemandOnly("7");
    // Covers the show from its opening at 0.25 s to its closing at 2.25 s in one run, so the list
    // is checked once, complete.
    run(world, 0.5f + MediationSdk::watchTime);
    EXPECT_THAT(heard, ElementsAreArray(c.heard));
  }
}

// Two instances load at the same time and each gets its own answer, in the order asked. In "3 3"
// the first number is the instance and the second the code for no fill; "4 3" is the same failure
// for instance 4.
TEST_F(MediationSdkTest, ADemandOnlyLoadFailsWithTheReason) {
  eng::World world;
  MediationSdk& sdk = MediationSdk::Agent();
  listen(sdk.onInterstitialAdLoadFailedDemandOnlyEvent);
  listen(sdk.onRewardedVideoAdLoadFailedDemandOnlyEvent);
  sdk.init("key");
  MediationSdk::noFill = true;
  sdk.loadInterstitialDemandOnly("3");
  sdk.loadRewardedVideoDemandOnly("4");
  run(world, 0.5f);
  EXPECT_THAT(heard, ElementsAre("InterstitialAdLoadFailedDemandOnlyEvent 3 3",
                                 "RewardedVideoAdLoadFailedDemandOnlyEvent 4 3"));
}

// Handlers are removed by owner across events: the first behaviour has one on each of two events,
// so the count falls from 3 to 1 in a single call.
TEST_F(MediationSdkTest, RemovingABehavioursHandlersLeavesEveryoneElses) {
  eng::World world;
  MediationSdk& sdk = MediationSdk::Agent();
  auto* first = world.createObject("First")->addComponent<TestAdOwner>();
  auto* second = world.createObject("Second")->addComponent<TestAdOwner>();
  std::vector<std::string> calls;
  sdk.onInterstitialAdReadyEvent.add(first, [&] { calls.push_back("first"); });
  // Never raised here, as the load succeeds; it exists to be counted and removed.
  sdk.onInterstitialAdLoadFailedEvent.add(first, [&](const ads::MediationError&) {});
  sdk.onInterstitialAdReadyEvent.add(second, [&] { calls.push_back("second"); });
  ASSERT_EQ(sdk.handlerCount(), 3u);
  sdk.removeHandlersOf(first);
  EXPECT_EQ(sdk.handlerCount(), 1u);
  sdk.init("key");
  sdk.loadInterstitial();
  run(world, 0.5f);
  // The ready event is still raised after the removal, and the one handler left on it is called.
  EXPECT_THAT(calls, ElementsAre("second"));
}

// An empty key leaves the SDK as if init had not been called: the refusal is logged, and a load
// then answers 1, the code for not initialised.
TEST_F(MediationSdkTest, AnEmptyApplicationKeyIsRefusedSoLoadsFail) {
  eng::World world;
  MediationSdk& sdk = MediationSdk::Agent();
  listen(sdk.onInterstitialAdLoadFailedEvent);
  sdk.init("");
  EXPECT_FALSE(sdk.isInitialized());
  // Expects a single line in the log, so the refusal is reported once and nothing else is written.
  EXPECT_THAT(logged(), ElementsAre(HasSubstr("init refused: the application key is empty")));
  sdk.loadInterstitial();
  run(world, 0.5f);
  EXPECT_THAT(heard, ElementsAre("InterstitialAdLoadFailedEvent 1"));
}

using DirectAdNetworkTest = AdSdkTest;

// Records every answer as "Name arg arg"; the older-form events are prefixed with "older ".
struct RecordingListener : ads::DirectInitializationListener,
                           ads::DirectLoadListener,
                           ads::DirectShowListener,
                           ads::DirectAdsListener {
  // One object implements all four interfaces, so a test can pass it to Initialize, Load and Show
  // and also add it as an older-form listener. Everything lands in this list in the order it was
  // called.
  std::vector<std::string> heard;
  void OnInitializationComplete() override { heard.push_back("OnInitializationComplete"); }
  // Here and in the other failures the message is left out, so the tests depend on the kind of
  // error and not on its text.
  void OnInitializationFailed(ads::DirectInitializationError error, const std::string&) override {
    heard.push_back("OnInitializationFailed " + std::string(toString(error)));
  }
  void OnDirectAdLoaded(const std::string& placement) override {
    heard.push_back("OnDirectAdLoaded " + placement);
  }
  void OnDirectAdFailedToLoad(const std::string& placement, ads::DirectLoadError error,
                              const std::string&) override {
    heard.push_back("OnDirectAdFailedToLoad " + placement + " " + std::string(toString(error)));
  }
  void OnDirectAdShowStart(const std::string& placement) override {
    heard.push_back("OnDirectAdShowStart " + placement);
  }
  void OnDirectAdShowClick(const std::string& placement) override {
    heard.push_back("OnDirectAdShowClick " + placement);
  }
  void OnDirectAdShowFailure(const std::string& placement, ads::DirectShowError error,
                             const std::string&) override {
    heard.push_back("OnDirectAdShowFailure " + placement + " " + std::string(toString(error)));
  }
  void OnDirectAdShowComplete(const std::string& placement,
                              ads::DirectShowCompletionState state) override {
    heard.push_back("OnDirectAdShowComplete " + placement + " " + std::string(toString(state)));
  }
  void OnDirectAdsReady(const std::string& placement) override {
    heard.push_back("older ready " + placement);
  }
  void OnDirectAdsDidStart(const std::string& placement) override {
    heard.push_back("older start " + placement);
  }
  // Records no argument, so every older-form error reads just "older error", whatever went wrong.
  void OnDirectAdsDidError(const std::string&) override { heard.push_back("older error"); }
  void OnDirectAdsDidFinish(const std::string& placement,
                            ads::DirectShowCompletionState state) override {
    heard.push_back("older finish " + placement + " " + std::string(toString(state)));
  }
};

TEST_F(DirectAdNetworkTest, InitialisationCompletesOrSaysWhyNot) {
  struct Case {
    const char* name;
    const char* gameId;
    bool online;
    const char* answer;
  };
  const Case cases[] = {
      {"completes", "1234", true, "OnInitializationComplete"},
      {"empty game id", "", true, "OnInitializationFailed InvalidArgument"},
      {"offline", "1234", false, "OnInitializationFailed NoConnection"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before Initialize, unlike in the load tests, because here it is the initialisation that
    // has to fail offline.
    eng::Device::networkReachable = c.online;
    eng::World world;
    RecordingListener listener;
    DirectAdNetwork::Initialize(c.gameId, true, &listener);
    // Initialisation is never complete on return. There is no reset between rows, so after the
    // first row has completed, the second one's call must also make this false again.
    EXPECT_FALSE(DirectAdNetwork::IsInitialized());
    run(world, 0.5f);
    EXPECT_THAT(listener.heard, ElementsAre(c.answer));
    // *c.gameId is the first character of the id; for an empty string it is the terminating zero,
    // hence false.
    EXPECT_EQ(DirectAdNetwork::IsInitialized(), c.online && *c.gameId);
  }
}

// Each answer goes out twice: in detail to the listener given to the call, and in the older form
// to the listeners added to the network.
TEST_F(DirectAdNetworkTest, ALoadFindsAnAdOrSaysWhyNotToItsListenerAndTheOlderOnes) {
  struct Case {
    const char* name;
    std::function<void()> set;
    bool initialise;
    const char* placement;
    const char* answer;
  };
  const Case cases[] = {
      {"loads", [] {}, true, "video", "OnDirectAdLoaded video"},
      {"not initialised", [] {}, false, "video", "OnDirectAdFailedToLoad video NotInitialized"},
      {"unknown placement", [] {}, true, "interstitial",
       "OnDirectAdFailedToLoad interstitial InvalidArgument"},
      {"offline", [] { eng::Device::networkReachable = false; }, true, "rewardedVideo",
       "OnDirectAdFailedToLoad rewardedVideo NoConnection"},
      {"no fill", [] { DirectAdNetwork::noFill = true; }, true, "rewardedVideo",
       "OnDirectAdFailedToLoad rewardedVideo NoFill"},
      {"load fails", [] { DirectAdNetwork::failToLoad = true; }, true, "video",
       "OnDirectAdFailedToLoad video InternalError"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DirectAdNetwork::resetSimulation();
    eng::Device::networkReachable = true;
    eng::World world;
    if (c.initialise) DirectAdNetwork::Initialize("1234", false, nullptr);
    // Lets the initialisation finish before the older listener is added and the setting applied,
    // so the offline row gets NoConnection from the load and not NotInitialized.
    run(world, 0.5f);
    RecordingListener listener, older;
    DirectAdNetwork::AddListener(&older);
    c.set();
    DirectAdNetwork::Load(c.placement, &listener);
    run(world, 0.5f);
    EXPECT_THAT(listener.heard, ElementsAre(c.answer));
    // The older answer is derived from the expected one: "OnDirectAdLoaded video" calls for "older
    // ready video", and any failure for "older error".
    const bool loads = std::string(c.answer).starts_with("OnDirectAdLoaded");
    EXPECT_THAT(older.heard,
                ElementsAre(loads ? "older ready " + std::string(c.placement) : "older error"));
  }
}

// Each row asks for two shows of one loaded ad. The first decides what the listener hears; the
// second finds nothing left, and having no listener it is heard in the older form alone.
TEST_F(DirectAdNetworkTest, AShowUsesTheLoadedAdAndCompletesAfterTheWatchTime) {
  struct Case {
    const char* name;
    bool load;
    bool failToShow;
    bool skip;
    std::vector<std::string> heard;
    std::vector<std::string> older;
    bool shown;
  };
  const Case cases[] = {
      {"completed",
       true,
       false,
       false,
       {"OnDirectAdShowStart rewardedVideo", "OnDirectAdShowClick rewardedVideo",
        "OnDirectAdShowComplete rewardedVideo Completed"},
       {"older start rewardedVideo", "older finish rewardedVideo Completed"},
       true},
      {"skipped",
       true,
       false,
       true,
       {"OnDirectAdShowStart rewardedVideo", "OnDirectAdShowClick rewardedVideo",
        "OnDirectAdShowComplete rewardedVideo Skipped"},
       {"older start rewardedVideo", "older finish rewardedVideo Skipped"},
       true},
      {"nothing loaded",
       false,
       false,
       false,
       {"OnDirectAdShowFailure rewardedVideo NotReady"},
       {"older error"},
       false},
      {"show fails",
       true,
       true,
       false,
       {"OnDirectAdShowFailure rewardedVideo InternalError"},
       {"older error"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DirectAdNetwork::resetSimulation();
    eng::World world;
    DirectAdNetwork::Initialize("1234", true, nullptr);
    // No listener is given for the load; the test looks only at what the show brings.
    if (c.load) DirectAdNetwork::Load("rewardedVideo", nullptr);
    run(world, 0.5f);
    RecordingListener listener, older;
    DirectAdNetwork::AddListener(&older);
    // Set after the load has been answered, so these settings act on the show alone.
    DirectAdNetwork::failToShow = c.failToShow;
    DirectAdNetwork::skipAds = c.skip;
    DirectAdNetwork::clickAds = true;
    // Clears the lines of the initialisation and the load before the shows are counted.
    logged();
    DirectAdNetwork::Show("rewardedVideo", &listener);
    DirectAdNetwork::Show("rewardedVideo", nullptr);  // the ad is used up
    run(world, 0.5f + DirectAdNetwork::watchTime);
    EXPECT_THAT(listener.heard, ElementsAreArray(c.heard));
    // The second show adds an "older error" of its own, and its place among the others is not
    // fixed here, so the check allows extra entries and any order.
    EXPECT_THAT(older.heard, IsSupersetOf(c.older));  // with the second show's error
    const std::vector<std::string> lines = logged();
    // Two shows were asked for, but one ad was loaded, so the line may appear once at most. Its
    // "(test mode)" comes from the true passed to Initialize.
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "DirectAdNetwork: showing rewarded video ad, placement rewardedVideo "
                         "(test mode)"),
              c.shown ? 1 : 0);
  }
}

// The listener is removed while both its answers are on their way, so it must hear neither,
// although the work behind them still finishes.
TEST_F(DirectAdNetworkTest, ARemovedListenerHearsNothingMoreButTheNetworkStillLoads) {
  eng::World world;
  RecordingListener kept, removed;
  DirectAdNetwork::AddListener(&kept);
  DirectAdNetwork::AddListener(&removed);
  DirectAdNetwork::Initialize("1234", false, &removed);
  // Asked for before the initialisation has answered. That the other listener hears "older ready
  // video" shows that such a load is not refused as not initialised.
  DirectAdNetwork::Load("video", &removed);
  DirectAdNetwork::RemoveListener(&removed);
  run(world, 0.5f);
  EXPECT_THAT(removed.heard, IsEmpty());
  EXPECT_THAT(kept.heard, ElementsAre("older ready video"));
  EXPECT_TRUE(DirectAdNetwork::IsInitialized());
  // Here the same listener serves the show and the older form, so one opening gives two lines, the
  // detailed one first.
  DirectAdNetwork::Show("video", &kept);
  run(world, 0.5f);
  EXPECT_THAT(kept.heard,
              ElementsAre("older ready video", "OnDirectAdShowStart video", "older start video"));
}

// Follows one banner through four shows: loaded, brought back after hiding, refused after being
// destroyed, and hidden before its answer. Show does the loading itself, so there is no Load call
// for a banner.
TEST_F(DirectAdNetworkTest, TheBannerShowsKeepsItsAdWhenHiddenAndLoadsAnewWhenDestroyed) {
  eng::World world;
  DirectAdNetwork::Initialize("1234", false, nullptr);
  run(world, 0.5f);
  DirectAdNetwork::Banner::SetPosition(ads::DirectBannerPosition::TopCenter);
  DirectAdNetwork::Banner::Show("bannerAds");
  EXPECT_FALSE(DirectAdNetwork::Banner::isShown());
  run(world, 0.5f);
  EXPECT_TRUE(DirectAdNetwork::Banner::isShown());
  DirectAdNetwork::Banner::Hide(false);
  EXPECT_FALSE(DirectAdNetwork::Banner::isShown());
  // With no new ad to be had, the banner can come back only if hiding it without destroying kept
  // its ad.
  DirectAdNetwork::noFill = true;
  DirectAdNetwork::Banner::Show("bannerAds");  // the kept banner needs no fill
  run(world, 0.5f);
  EXPECT_TRUE(DirectAdNetwork::Banner::isShown());
  // Destroying gives up the kept ad, so with noFill still on the next Show has to look for a new
  // one and fails.
  DirectAdNetwork::Banner::Hide(true);
  DirectAdNetwork::Banner::Show("bannerAds");
  // The failure is reported to the log, there being no listener, so the log is emptied just before
  // its answer is due.
  logged();
  run(world, 0.5f);
  EXPECT_FALSE(DirectAdNetwork::Banner::isShown());
  EXPECT_THAT(logged(), ElementsAre(HasSubstr("banner bannerAds failed to load: NoFill")));
  DirectAdNetwork::noFill = false;
  DirectAdNetwork::Banner::Show("bannerAds");
  // Hiding takes back a Show still waiting for its answer, even without destroying. noFill is off
  // again, so the banner stays away because of this call and not for want of an ad.
  DirectAdNetwork::Banner::Hide(false);  // before the answer: it never appears
  run(world, 0.5f);
  EXPECT_FALSE(DirectAdNetwork::Banner::isShown());
  // Calls are recorded when made, whatever comes of them: the refused Show and the one taken back
  // are both in the list.
  EXPECT_THAT(
      DirectAdNetwork::calls,
      ElementsAre("Initialize 1234 testMode=false", "Banner.SetPosition TopCenter",
                  "Banner.Show bannerAds", "Banner.Hide destroy=false", "Banner.Show bannerAds",
                  "Banner.Hide destroy=true", "Banner.Show bannerAds", "Banner.Show bannerAds",
                  "Banner.Hide destroy=false"));
}

TEST_F(DirectAdNetworkTest, MetadataIsRecordedOneLinePerRecord) {
  eng::World world;
  ads::MetaData privacy("privacy");
  privacy.Set("consent", "false");
  privacy.Set("useroveragelimit", "true");
  // Sets the same key again: the later value replaces the earlier, so consent appears once, as
  // true.
  privacy.Set("consent", "true");
  DirectAdNetwork::SetMetaData(privacy);
  EXPECT_THAT(DirectAdNetwork::calls,
              ElementsAre("SetMetaData privacy consent=true useroveragelimit=true"));
}

// ---- Both SDKs: what the simulation settings they share do to a full-screen ad

// The mediation SDK's interstitial, started and heard, with its answers in its own words.
class MediationInterstitial : MediationRecorder {
 public:
  using Sdk = MediationSdk;
  // This class and DirectVideo give the same names to their answers and methods, so the typed
  // tests below can be written once against TypeParam. A constant added to one is needed in the
  // other as soon as a test uses it.
  static constexpr const char* kLoaded = "InterstitialAdReadyEvent";
  static constexpr const char* kNoFill = "InterstitialAdLoadFailedEvent 3";
  static constexpr const char* kOffline = "InterstitialAdLoadFailedEvent 2";
  static constexpr const char* kLoadFails = "InterstitialAdLoadFailedEvent 4";
  static constexpr const char* kNothingLoaded = "InterstitialAdShowFailedEvent 5";
  static constexpr const char* kShowFails = "InterstitialAdShowFailedEvent 6";
  // A list, because this SDK raises two events when an ad opens where the direct network gives one
  // answer.
  static inline const std::vector<std::string> kOpened = {"InterstitialAdOpenedEvent",
                                                          "InterstitialAdShowSucceededEvent"};
  static constexpr const char* kClicked = "InterstitialAdClickedEvent";
  static constexpr const char* kClosed = "InterstitialAdClosedEvent";

  // The handlers go in before init, so no answer can be missed. Init itself raises none of the
  // events listened to, so the list is still empty when the fixture measures it.
  void start() {
    MediationSdk& sdk = MediationSdk::Agent();
    listen(sdk.onInterstitialAdReadyEvent);
    listen(sdk.onInterstitialAdLoadFailedEvent);
    for (auto* event : {&sdk.onInterstitialAdOpenedEvent, &sdk.onInterstitialAdShowSucceededEvent,
                        &sdk.onInterstitialAdClickedEvent, &sdk.onInterstitialAdClosedEvent})
      listen(*event);
    listen(sdk.onInterstitialAdShowFailedEvent);
    sdk.init("key");
  }
  void load() { MediationSdk::Agent().loadInterstitial(); }
  void show() { MediationSdk::Agent().showInterstitial(); }
  const std::vector<std::string>& answers() const { return heard; }
};

// The direct network's interstitial video placement, likewise.
class DirectVideo {
 public:
  using Sdk = DirectAdNetwork;
  static constexpr const char* kLoaded = "OnDirectAdLoaded video";
  static constexpr const char* kNoFill = "OnDirectAdFailedToLoad video NoFill";
  static constexpr const char* kOffline = "OnDirectAdFailedToLoad video NoConnection";
  static constexpr const char* kLoadFails = "OnDirectAdFailedToLoad video InternalError";
  static constexpr const char* kNothingLoaded = "OnDirectAdShowFailure video NotReady";
  static constexpr const char* kShowFails = "OnDirectAdShowFailure video InternalError";
  static inline const std::vector<std::string> kOpened = {"OnDirectAdShowStart video"};
  static constexpr const char* kClicked = "OnDirectAdShowClick video";
  static constexpr const char* kClosed = "OnDirectAdShowComplete video Completed";

  // The listener also hears the initialisation complete. That line is not part of what the shared
  // tests compare, and the fixture skips it.
  void start() { DirectAdNetwork::Initialize("1234", true, &listener_); }
  void load() { DirectAdNetwork::Load("video", &listener_); }
  void show() { DirectAdNetwork::Show("video", &listener_); }
  const std::vector<std::string>& answers() const { return listener_.heard; }

 private:
  // The network is given this object's address, so the adapter must stay where it is while answers
  // are due; the fixture holds it as a member for the whole test.
  RecordingListener listener_;
};

// Gives the test framework a readable name for each type in place of its index. A third SDK would
// need its own branch, as anything but DirectVideo is called MediationSdk.
struct SdkNames {
  template <typename T>
  static std::string GetName(int) {
    return std::is_same_v<T, DirectVideo> ? "DirectAdNetwork" : "MediationSdk";
  }
};

// Each test starts an SDK at its default settings, initialised and with nothing heard yet.
template <typename Ad>
class BothSdksTest : public AdSdkTest {
 protected:
  using Sdk = typename Ad::Sdk;
  // The start and one response delay are enough for the initialisation to be answered, so each
  // test body begins with an SDK ready for loads.
  void SetUp() override {
    ad.start();
    run(world, Sdk::responseDelay);
    skipped = ad.answers().size();  // the direct network's initialisation answer
  }
  // Returns a copy of what was heard since SetUp, so a result kept by a test does not grow with
  // later answers.
  std::vector<std::string> answers() const {
    return {ad.answers().begin() + static_cast<std::ptrdiff_t>(skipped), ad.answers().end()};
  }
  void runFor(float seconds) { run(world, seconds); }

  // Declared before the adapter and therefore destroyed after it.
  eng::World world;
  Ad ad;
  // Becomes 1 for the direct network and 0 for the mediation SDK, whose init raises nothing that
  // is listened to.
  size_t skipped = 0;
};

using BothSdks = ::testing::Types<MediationInterstitial, DirectVideo>;
// Runs each TYPED_TEST below once per SDK, with its adapter as TypeParam.
TYPED_TEST_SUITE(BothSdksTest, BothSdks, SdkNames);

TYPED_TEST(BothSdksTest, AnswersComeAfterTheResponseDelayOnRealTimeEvenWhilePaused) {
  using Sdk = typename TestFixture::Sdk;
  // Changed after SetUp, so it applies to the load. The two runs bracket it: nothing after 0.45 s,
  // the answer by 0.55 s.
  Sdk::responseDelay = 0.5f;
  // Members of a base class that depends on the type parameter are found only through "this->",
  // here and in the tests below.
  this->world.time.timeScale = 0;
  this->ad.load();
  this->runFor(0.45f);
  EXPECT_THAT(this->answers(), IsEmpty());
  this->runFor(0.1f);
  EXPECT_THAT(this->answers(), ElementsAre(TypeParam::kLoaded));
}

// All rows use the one SDK started in SetUp, so they also show that a failed load does not stand
// in the way of the next. The row that loads comes last, because a row after it would begin with
// an ad already there.
TYPED_TEST(BothSdksTest, ALoadFailsWithTheReasonItsSettingGives) {
  using Sdk = typename TestFixture::Sdk;
  struct Case {
    const char* name;
    std::function<void()> set;
    const char* answer;
  };
  const Case cases[] = {
      {"no fill", [] { Sdk::noFill = true; }, TypeParam::kNoFill},
      {"offline", [] { eng::Device::networkReachable = false; }, TypeParam::kOffline},
      {"load fails", [] { Sdk::failToLoad = true; }, TypeParam::kLoadFails},
      {"noFill and failToLoad off again", [] {}, TypeParam::kLoaded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the row before by hand; the SDK is not reset or started again inside the loop.
    Sdk::noFill = Sdk::failToLoad = false;
    eng::Device::networkReachable = true;
    c.set();
    // The answers of earlier rows stay in the list, so its length is noted here and only what
    // comes after it is compared.
    const size_t before = this->answers().size();
    this->ad.load();
    this->runFor(0.5f);
    const std::vector<std::string> answers = this->answers();
    EXPECT_THAT(std::vector<std::string>(answers.begin() + static_cast<std::ptrdiff_t>(before),
                                         answers.end()),
                ElementsAre(c.answer));
  }
}

// Opening "at once" still means after the response delay: shown at 0.5 s, the ad opens at 0.75 s,
// and the first check at 1 s finds it open and clicked but not closed.
TYPED_TEST(BothSdksTest, AShownAdOpensAtOnceAndClosesAfterTheWatchTimeClickedIfSet) {
  using Sdk = typename TestFixture::Sdk;
  Sdk::clickAds = true;
  this->ad.load();
  this->runFor(0.5f);
  this->ad.show();
  this->runFor(0.5f);
  std::vector<std::string> expected{TypeParam::kLoaded};
  // Inserted as a range, since opening is two lines for one SDK and one for the other.
  expected.insert(expected.end(), TypeParam::kOpened.begin(), TypeParam::kOpened.end());
  expected.push_back(TypeParam::kClicked);
  EXPECT_THAT(this->answers(), ElementsAreArray(expected));
  this->runFor(Sdk::watchTime);
  // For the direct network this is the line ending in "Completed", as skipAds is off.
  expected.push_back(TypeParam::kClosed);
  EXPECT_THAT(this->answers(), ElementsAreArray(expected));
}

TYPED_TEST(BothSdksTest, AShowFailsWhenNothingIsLoadedOrTheSettingSaysSo) {
  using Sdk = typename TestFixture::Sdk;
  this->ad.show();
  this->runFor(0.5f);
  EXPECT_THAT(this->answers(), ElementsAre(TypeParam::kNothingLoaded));
  this->ad.load();
  this->runFor(0.5f);
  // Set only after the load, so the second show has an ad and fails because of the setting.
  Sdk::failToShow = true;
  this->ad.show();
  // Runs past the watch time as well, to show that a failed show is not followed by a closing
  // answer.
  this->runFor(0.5f + Sdk::watchTime);
  EXPECT_THAT(this->answers(),
              ElementsAre(TypeParam::kNothingLoaded, TypeParam::kLoaded, TypeParam::kShowFails));
}

TYPED_TEST(BothSdksTest, ResetSimulationRestoresEverySettingAndClearsTheCalls) {
  using Sdk = typename TestFixture::Sdk;
  // Every setting is moved off its default first, so one that the reset forgot would show below.
  Sdk::responseDelay = Sdk::watchTime = 9;
  Sdk::noFill = Sdk::failToLoad = Sdk::failToShow = Sdk::skipAds = Sdk::clickAds = true;
  // Loads just to have a call recorded. The assertion after it makes sure that the empty list at
  // the end is the work of the reset.
  this->ad.load();
  ASSERT_FALSE(Sdk::calls.empty());
  Sdk::resetSimulation();
  // The other tests are timed by these two defaults: runs of 0.5 s have to outlast the delay and
  // end before an ad closes.
  EXPECT_EQ(Sdk::responseDelay, 0.25f);
  EXPECT_EQ(Sdk::watchTime, 2.0f);
  EXPECT_FALSE(Sdk::noFill || Sdk::failToLoad || Sdk::failToShow || Sdk::skipAds || Sdk::clickAds);
  EXPECT_THAT(Sdk::calls, IsEmpty());
}

}  // namespace
}  // namespace ads_test
