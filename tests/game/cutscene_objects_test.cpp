// The behaviours on cutscene objects, in the Gameplay scene: a StartAnimationControl's lifetime
// and its three events, a CamFarController's cutscene mode for as long as its object is active,
// the spoken lines of a PlayAudioCotroller, and the animation events of the pass code and the
// rescue.
#include <gmock/gmock.h>

#include "core/reference_manager.h"
#include "drill_level.h"
#include "gameplay_scene.h"
#include "hud/animated_dailog_level.h"
#include "missions/animation_events.h"
#include "missions/cam_far_controller.h"
#include "missions/play_audio_cotroller.h"
#include "missions/start_animation_control.h"
#include "platform/anim/animator.h"
#include "platform/anim/constant_motion.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"

namespace game_test {
namespace {

class CutsceneObjects : public GameplaySceneTest {
 protected:
  void SetUp() override { ASSERT_TRUE(loadGameplay()); }

  // The object is switched off before T is added, so the caller can set fields and add listeners
  // first; T then meets its activation only at the caller's own setActive(true).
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
    // Runs the first frame, from which the times count: the early case is switched off 1 s later,
    // before its delay at 2 s and its lifetime at 3 s.
    steps(1);
    if (c.deactivateAt >= 0) {
      runFor(c.deactivateAt);
      control.gameObject().setActive(false);
    }
    // Four seconds outlast the longest lifetime (3) and delay (2), so a call that should have been
    // cancelled would have come by now and shown in the counts.
    runFor(4);
    EXPECT_FALSE(control.gameObject().activeSelf()) << c.lifetime << " " << c.delay;
    EXPECT_EQ(raised.enabled, c.expected.enabled) << c.lifetime << " " << c.delay;
    EXPECT_EQ(raised.delayed, c.expected.delayed) << c.lifetime << " " << c.delay;
    EXPECT_EQ(raised.disabled, c.expected.disabled) << c.lifetime << " " << c.delay;
    // Its first frame comes once per lifetime: activated again, it starts nothing.
    control.gameObject().setActive(true);
    // Long enough for a second lifetime to end: the object still being active afterwards shows
    // that none was scheduled.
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

  // No step follows before the checks, so the whole switch to cutscene mode must happen inside
  // setActive itself.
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
  // The end brings back the weapon camera and the controls but not the far clip, which stays at
  // 2500 although 700 was remembered.
  EXPECT_EQ(registry.MainFPSCam->farClip, 2500);
  // Passes the 2 s mark at which the first activation would have ended by itself; a timer left
  // running would raise the count to 2.
  runFor(3);
  EXPECT_EQ(completed, 1);

  // Every activation is a cutscene of its own; this one ends itself.
  control.gameObject().setActive(true);
  EXPECT_EQ(started, 2);
  // Just past the lifetime of 2. With DeactivateAfter the object is switched off by its own timer,
  // and that end counts once, not once for the timer and again for the deactivation.
  runFor(2.1f);
  EXPECT_FALSE(control.gameObject().activeSelf());
  EXPECT_EQ(completed, 2);
}

TEST_F(CutsceneObjects, SpokenLinesComeAfterTheirWaitsWithTheirCaptions) {
  PlayAudioCotroller& lines = cutscene<PlayAudioCotroller>();
  auto* source = lines.gameObject().addComponent<eng::AudioSource>();
  lines.AllDialouges_Clips = {"pickup", "ui_click", "pickup"};
  lines.AllDialouges_Txts = {"ONE", "TWO", "THREE"};
  // Each wait starts at the line before, so the lines fall at 1, 1 + 2 = 3 and 3 + 0.5 = 3.5 s;
  // the samples below lie 0.05 s before or after one of them.
  lines.Waits = {1, 2, 0.5f};
  lines._AnimatedDailogLevel = AnimatedDailogLevel::Instance;
  lines.gameObject().setActive(true);
  steps(1);
  struct Line {
    float at;  // seconds from the first frame
    int counter;
    const char* caption;
    bool speaking;  // a clip started just now
  } expected[] = {{0.95f, 0, "", false},
                  {1.05f, 1, "ONE", true},
                  {2.95f, 1, "ONE", false},
                  {3.05f, 2, "TWO", true},
                  {3.55f, 3, "THREE", true}};
  float elapsed = 0;
  for (const Line& line : expected) {
    // `at` is absolute while runFor takes a duration: from 1.05 to 2.95 it runs 1.9 s.
    runFor(line.at - elapsed);
    elapsed = line.at;
    EXPECT_EQ(lines.counter, line.counter) << line.at;
    if (line.counter > 0) {
      EXPECT_EQ(AnimatedDailogLevel::Instance->Strings[0], line.caption) << line.at;
    }
    EXPECT_EQ(source->playingOneShots() > 0, line.speaking) << line.at;
  }
}

TEST_F(CutsceneObjects, SpokenLinesWithoutCaptionOrWaitAreLeftOutWithOneError) {
  PlayAudioCotroller& lines = cutscene<PlayAudioCotroller>();
  lines.gameObject().addComponent<eng::AudioSource>();
  // Three clips, two captions and one wait: only the first clip has both partners, so the counter
  // must stop at 1.
  lines.AllDialouges_Clips = {"pickup", "pickup", "pickup"};
  lines.AllDialouges_Txts = {"ONE", "TWO"};
  lines.Waits = {0.5f};
  lines._AnimatedDailogLevel = AnimatedDailogLevel::Instance;
  // Empties the log of what loading the scene wrote, so that the errors counted below come from
  // after this point.
  eng::Log::drain();
  lines.gameObject().setActive(true);
  runFor(3);
  EXPECT_EQ(lines.counter, 1);
  std::vector<std::string> errors;
  for (const eng::LogLine& line : eng::Log::drain())
    if (line.error()) errors.push_back(line.text);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], ::testing::HasSubstr("/Cutscene"));
  EXPECT_THAT(errors[0], ::testing::HasSubstr("AllDialouges_Txts (2) and Waits (1)"));
}

TEST_F(CutsceneObjects, ThePassCodePanelTypesTheFirstMissionsCaption) {
  AnimationEvents& events = cutscene<AnimationEvents>();
  events.CodeEnterPanel = world->createObject("CodeEnterPanel");
  events.CodeEnterPanel->setActive(false);
  events.gameObject().setActive(true);
  // Set after the events object is activated but before the trigger, so the level has to be looked
  // up at the call. The expected caption is DrillLevel's default OnPassCodeEnter_CutSceneTxt.
  ReferenceManager::Instance->Level02 = world->createObject("Level02")->addComponent<DrillLevel>();
  events.TriggerL02_CodeEnterPanel();
  EXPECT_TRUE(events.CodeEnterPanel->activeSelf());
  EXPECT_EQ(AnimatedDailogLevel::Instance->Strings[0], "ENTERING 4711");
  EXPECT_TRUE(AnimatedDailogLevel::Instance->enabled());
}

TEST_F(CutsceneObjects, TheRescuedLeaveThreeFiveEightAndTenSecondsAfterTheJailDoorOpens) {
  AnimationEvents& events = cutscene<AnimationEvents>();
  events.gameObject().setActive(true);
  events.JailDoorAnimator = events.gameObject().addComponent<eng::Animator>();
  events.JailDoorAnimator->setEnabled(false);
  std::vector<eng::ConstantMotion*> walkers;
  // The order of the fields must match that of `leaves`: Female_Assistant goes at 3 s, Male_Doctor
  // at 10.
  for (auto* field :
       {&events.Female_Assistant, &events.KungChuLi, &events.Lab_Chief, &events.Male_Doctor}) {
    auto* walker = world->createObject("Walker")->addComponent<eng::ConstantMotion>();
    walker->setEnabled(false);
    *field = walker;
    walkers.push_back(walker);
  }
  events.StartRescueSequence();
  EXPECT_TRUE(events.JailDoorAnimator->enabled());
  const float leaves[] = {3, 5, 8, 10};
  float elapsed = 0;
  for (size_t i = 0; i < walkers.size(); ++i) {
    // The four times count from StartRescueSequence, so the time already run is taken off: for the
    // second walker 5 - 0.05 - 3.05 = 1.9 s. Each is checked 0.05 s before and after its moment.
    runFor(leaves[i] - 0.05f - elapsed);
    EXPECT_FALSE(walkers[i]->enabled()) << i;
    runFor(0.1f);
    elapsed = leaves[i] + 0.05f;
    EXPECT_TRUE(walkers[i]->enabled()) << i;
  }
}

}  // namespace
}  // namespace game_test
