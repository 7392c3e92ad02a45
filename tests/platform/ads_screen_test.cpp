// The full-screen ads the simulated SDKs show, as a front end sees them (AdScreen): open from the
// opened answer until the close answer, and closed at once by the viewer's close button.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ads/ad_screen.h"
#include "platform/ads/direct_ad_network.h"
#include "platform/ads/mediation_sdk.h"
#include "platform/device/device.h"
#include "platform/runtime/log.h"
#include "runtime_test_support.h"

namespace ads_test {
namespace {

using ads::AdScreen;
using ads::DirectAdNetwork;
using ads::MediationSdk;

void run(eng::World& world, float seconds) {
  runtime_test::runFor(world, seconds, 1 / 60.0f);
}

struct Show {
  const char* name;
  const char* kind;
  std::function<void()> load;
  std::function<void()> show;
  float watchTime;
};

const Show kShows[] = {
    {"interstitial", "interstitial", [] { MediationSdk::Agent().loadInterstitial(); },
     [] { MediationSdk::Agent().showInterstitial(); }, MediationSdk::watchTime},
    {"rewarded video", "rewarded video", [] {}, [] { MediationSdk::Agent().showRewardedVideo(); },
     MediationSdk::watchTime},
    {"demand-only interstitial", "interstitial",
     [] { MediationSdk::Agent().loadInterstitialDemandOnly("7"); },
     [] { MediationSdk::Agent().showInterstitialDemandOnly("7"); }, MediationSdk::watchTime},
    {"direct video", "interstitial video", [] { DirectAdNetwork::Load("video", nullptr); },
     [] { DirectAdNetwork::Show("video", nullptr); }, DirectAdNetwork::watchTime},
};

class AdScreenTest : public ::testing::TestWithParam<bool> {
 protected:
  AdScreenTest() {
    MediationSdk::resetSimulation();
    DirectAdNetwork::resetSimulation();
    eng::Device::networkReachable = true;
  }
  ~AdScreenTest() override { eng::Log::drain(); }
};

// With the parameter set the viewer closes the ad at once; without it, it runs its watch time.
TEST_P(AdScreenTest, AnOpenAdIsOnScreenUntilItClosesOrIsClosed) {
  const bool closedByViewer = GetParam();
  for (const Show& s : kShows) {
    SCOPED_TRACE(s.name);
    eng::World world;
    MediationSdk::Agent().init("key");
    DirectAdNetwork::Initialize("game", true, nullptr);
    run(world, 0.5f);
    s.load();
    run(world, 0.5f);
    s.show();
    EXPECT_EQ(AdScreen::open, "") << "not before the ad opens";
    run(world, 0.5f);
    EXPECT_EQ(AdScreen::open, s.kind);
    EXPECT_NEAR(AdScreen::closesAt, world.time.realTime + s.watchTime - 0.25, 0.05);
    if (closedByViewer) {
      AdScreen::Close();
      run(world, 1 / 60.0f);
    } else {
      run(world, s.watchTime - 1);
      EXPECT_EQ(AdScreen::open, s.kind) << "still playing";
      run(world, 1);
    }
    EXPECT_EQ(AdScreen::open, "");
  }
  AdScreen::Close();  // with nothing open: nothing happens
}

INSTANTIATE_TEST_SUITE_P(ClosedByViewerOrByItself, AdScreenTest, ::testing::Bool());

}  // namespace
}  // namespace ads_test
