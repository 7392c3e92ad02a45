// The behaviours on cutscene objects, in the Gameplay scene: a StartAnimationControl's lifetime
// and its three events, and a CamFarController's cutscene mode for as long as its object is
// active.
#include "core/reference_manager.h"
#include "gameplay_scene.h"
#include "missions/cam_far_controller.h"
#include "missions/start_animation_control.h"
#include "platform/render/camera.h"

namespace game_test {
namespace {

class CutsceneObjects : public GameplaySceneTest {
 protected:
  void SetUp() override { ASSERT_TRUE(loadGameplay()); }

  template <typename T>
  T& cutscene() {
    eng::GameObject* object = world->createObject("Cutscene");
    object->setActive(false);
    return *object->addComponent<T>();
  }
};

struct Raised {
  int enabled = 0;
  int delayed = 0;
  int disabled = 0;
};

TEST_F(CutsceneObjects, AStartAnimationControlLivesItsLifetimeAndRaisesItsEvents) {
  struct Case {
    float lifetime;
    float delay;
    float deactivateAt;  // < 0: left to its lifetime
    Raised expected;
  } cases[] = {
      {2, 1, -1, {1, 1, 1}},  // the delay inside the lifetime
      {1, 2, -1, {1, 0, 1}},  // a lifetime shorter than the delay cancels it
      {3, 2, 1, {1, 0, 1}},   // deactivated early (a skip): its end at once, no delay
      {0, 0, -1, {1, 0, 1}},  // equal times: the end, scheduled first, cancels the delay
  };
  for (const Case& c : cases) {
    StartAnimationControl& control = cutscene<StartAnimationControl>();
    control.Anim_lifetime = c.lifetime;
    control.Delay_Time = c.delay;
    Raised raised;
    control.OnAnimEnableFunc.addListener([&] { ++raised.enabled; });
    control.AfterDelay.addListener([&] { ++raised.delayed; });
    control.OnAnimDisableFunc.addListener([&] { ++raised.disabled; });
    control.gameObject().setActive(true);
    steps(1);
    if (c.deactivateAt >= 0) {
      runFor(c.deactivateAt);
      control.gameObject().setActive(false);
    }
    runFor(4);
    EXPECT_FALSE(control.gameObject().activeSelf()) << c.lifetime << " " << c.delay;
    EXPECT_EQ(raised.enabled, c.expected.enabled) << c.lifetime << " " << c.delay;
    EXPECT_EQ(raised.delayed, c.expected.delayed) << c.lifetime << " " << c.delay;
    EXPECT_EQ(raised.disabled, c.expected.disabled) << c.lifetime << " " << c.delay;
    // Its first frame comes once per lifetime: activated again, it starts nothing.
    control.gameObject().setActive(true);
    runFor(4);
    EXPECT_EQ(raised.enabled, c.expected.enabled);
    EXPECT_TRUE(control.gameObject().activeSelf());
  }
}

TEST_F(CutsceneObjects, ACamFarControllerHoldsCutsceneModeWhileActive) {
  ReferenceManager& registry = *ReferenceManager::Instance;
  registry.MainFPSCam->farClip = 700;
  CamFarController& control = cutscene<CamFarController>();
  control.DeactivateAfter = true;
  control.Life_Time = 2;
  int started = 0;
  int completed = 0;
  control.OnAnimEnable.addListener([&] { ++started; });
  control.OnAnimComplete.addListener([&] { ++completed; });

  control.gameObject().setActive(true);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(control.initialMainCam_far, 700);
  EXPECT_EQ(registry.MainFPSCam->farClip, 2500);
  EXPECT_FALSE(registry.WeaponCam->enabled());
  EXPECT_FALSE(registry.PlayerControls->activeSelf());
  // Deactivated before its lifetime: one completion, and the pending end is cancelled.
  runFor(1);
  control.gameObject().setActive(false);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(registry.WeaponCam->enabled());
  EXPECT_TRUE(registry.PlayerControls->activeSelf());
  EXPECT_EQ(registry.MainFPSCam->farClip, 2500);
  runFor(3);
  EXPECT_EQ(completed, 1);

  // Every activation is a cutscene of its own; this one ends itself.
  control.gameObject().setActive(true);
  EXPECT_EQ(started, 2);
  runFor(2.1f);
  EXPECT_FALSE(control.gameObject().activeSelf());
  EXPECT_EQ(completed, 2);
}

}  // namespace
}  // namespace game_test
