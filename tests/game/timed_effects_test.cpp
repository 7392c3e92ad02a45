// The timed HUD effects on the real Gameplay scene, fed durations and periods that scene data
// cannot hold but code can set: each completes or lands, nothing becomes non-finite, and a
// repeating period of 0 or less steps once a frame with one logged error.
#include <cmath>
#include <glm/glm.hpp>
#include <limits>

#include "gameplay_scene.h"
#include "hud/blink_anim_script.h"
#include "hud/fill_bar_control.h"
#include "hud/hack_animation_control.h"
#include "hud/move_to_tranform.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace game_test {
namespace {

// NaN compares false with any number, so a guard such as "duration <= 0" does not catch it; it
// needs a case of its own.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// Durations that finish in the first running frame, even while the game is paused.
constexpr float kInstantDurations[] = {0, -2, kNaN};

bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Drains the log, so a call returns the errors logged since the last drain and throws the other
// lines away.
std::vector<std::string> errorsLogged() {
  std::vector<std::string> out;
  for (const eng::LogLine& line : eng::Log::drain())
    if (line.error()) out.push_back(line.text);
  return out;
}

class TimedEffects : public GameplaySceneTest {
 protected:
  void SetUp() override { ASSERT_TRUE(loadGameplay()); }
  eng::GameObject& object(const char* path) {
    eng::GameObject* found = world->findByPath(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  template <typename T>
  T& component(const char* path) {
    return *object(path).getComponent<T>();
  }
};

TEST_F(TimedEffects, HackBarCompletesAtOnceWithAnInstantFillEvenWhilePaused) {
  auto& bar = component<HackAnimationControl>("/HUD/HackBar");
  int completions = 0;
  bar.OnHackBarComplete.addListener([&] { ++completions; });
  bar.initialWait = 0;
  // Scaled time stands still from here on, so a bar that waited for it would never complete.
  world->time.timeScale = 0;
  for (float duration : kInstantDurations) {
    SCOPED_TRACE(duration);
    // The listener is added once, before the loop, so the count has to start again for each
    // duration.
    completions = 0;
    bar.timetoLerp = duration;
    bar.gameObject().setActive(true);
    steps(2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(bar.t, 1);
    EXPECT_EQ(bar.FillBar->fillAmount, 1);
    EXPECT_EQ(bar.PercentageTxt->text, "100 %");
    // Two more frames on a full bar: completion must not be raised a second time.
    steps(2);
    EXPECT_EQ(completions, 1);
    bar.gameObject().setActive(false);
  }
  world->time.timeScale = 1;
}

TEST_F(TimedEffects, FillBarRunsFromThePlayersHitPointsAndEndsAtOnceWithAnInstantRun) {
  // 42.1 tells rounding up from rounding to nearest: the slider keeps 42.1 while the text reads 43
  // %, not 42 %. It is set before the overlay is activated, because the bar shows it without a
  // frame having run.
  component<kit::FirstPersonPlayer>("/Player").hitPoints = 42.1f;
  auto& bar = component<FillBarControl>("/HUD/HealingPlayerUI/HealthBar");
  eng::GameObject& overlay = object("/HUD/HealingPlayerUI");
  overlay.setActive(true);
  EXPECT_EQ(bar.FillSlider->value, 42.1f);
  EXPECT_EQ(bar.PercentageTxt->text, "43 %");
  runFor(bar.initialWait + bar.timetoLerp + 0.1f);
  EXPECT_EQ(bar.FillSlider->value, 100);
  EXPECT_EQ(bar.PercentageTxt->text, "100 %");
  EXPECT_FALSE(bar.AllowLerp);

  bar.initialWait = 0;
  // Also one so short that a frame's share of it overflows.
  for (float duration : {0.0f, -2.0f, kNaN, 1e-40f}) {
    SCOPED_TRACE(duration);
    // Switching the overlay off and on restarts the bar, and the duration is changed in between so
    // that the new run begins with it.
    overlay.setActive(false);
    bar.timetoLerp = duration;
    overlay.setActive(true);
    steps(2);
    EXPECT_EQ(bar.FillSlider->value, 100);
    EXPECT_FALSE(bar.AllowLerp);
  }
}

TEST_F(TimedEffects, GlideLandsExactlyOnThePlayerCameraWithAnyDuration) {
  auto& glide = component<MoveToTranform>("/CameraGlide");
  eng::Transform& self = glide.transform();
  const eng::Transform& target = glide.PlayerCam->transform();
  for (float duration : {1.5f, 0.01f, 0.0f, -1.0f, kNaN, 1e-40f}) {
    SCOPED_TRACE(duration);
    // Each glide starts from the same pose, or a later one would begin where the last landed and
    // prove nothing.
    self.setPosition({0, 12, -10});
    self.setRotation(glm::quat(glm::vec3(0.3f, 1.0f, 0)));
    glide.timeToLerp = duration;
    glide.gameObject().setActive(true);
    // The first two frames run whatever AllowLerp says, so a flag not raised yet cannot end the
    // loop early; 120 frames bound a glide that never lands.
    for (int frame = 0; frame < 120 && (frame < 2 || glide.AllowLerp); ++frame) {
      steps(1);
      // Checked after each frame, because the final landing would hide a NaN position passed
      // through on the way.
      ASSERT_TRUE(finite(self.position()));
    }
    EXPECT_FALSE(glide.AllowLerp);
    EXPECT_EQ(glide.t, 0);
    // Exact equality on purpose: the last step has to land on the target itself, not merely near
    // it.
    EXPECT_EQ(self.position(), target.position());
    EXPECT_EQ(self.rotation(), target.rotation());
    glide.gameObject().setActive(false);
  }
}

TEST_F(TimedEffects, BlinkPeriodOfZeroOrLessStepsOnceAFrameWithOneError) {
  for (float period : {0.0f, -0.5f, kNaN}) {
    SCOPED_TRACE(period);
    // A freshly loaded scene for each period, so the blink schedules anew and the label starts in
    // its scene state.
    ASSERT_TRUE(loadGameplay());
    auto& blink = component<BlinkAnimScript>("/HUD/HackBar/FetchedPassCode");
    blink.blink_Delay = period;
    // Throws away what loading logged, so the count below is of the blink's own errors.
    eng::Log::drain();
    blink.gameObject().parent()->setActive(true);
    blink.gameObject().setActive(true);
    steps(1);  // its first frame schedules the blink
    const std::vector<std::string> errors = errorsLogged();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("BlinkAnimScript.blink_Delay"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("/HUD/HackBar/FetchedPassCode"), std::string::npos) << errors[0];
    const eng::GameObject& label = *blink.ObjectToBlink;
    // One toggle a frame: hidden, shown, hidden. The error logged at scheduling must not come back
    // with these steps.
    for (bool shown : {false, true, false}) {
      steps(1);
      EXPECT_EQ(label.activeSelf(), shown);
    }
    EXPECT_TRUE(errorsLogged().empty());
  }
}

}  // namespace
}  // namespace game_test
