/*
 * Plays a one-second door clip in frames of an eighth of a second and checks what its tracks do to
 * the objects below the animator. The fixture builds the objects and the clip, and each test steps
 * the world and then reads transforms or active flags. An eighth is exact in binary, so four
 * frames land on 0.5 and eight on 1 without rounding, and keys at those times are met exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "anim_test_data.h"
#include "anim_test_math.h"
#include "platform/runtime/log.h"
#include "runtime_test_support.h"

namespace {

// A door: Door/Hinge turns, Door/Hinge/Panel slides, Door/Lamp switches on and off.
struct AnimatorTracksTest : runtime_test::WorldTest {
  AnimatorTracksTest() : WorldTest(0.125f) {}
  eng::GameObject* door = nullptr;
  eng::GameObject* hinge = nullptr;
  eng::GameObject* panel = nullptr;
  eng::GameObject* lamp = nullptr;
  eng::Animator* animator = nullptr;

  void SetUp() override {
    WorldTest::SetUp();
    // Held to the end of SetUp, so the animator has its states before it comes alive; the clip
    // then plays without a call to Play.
    eng::World::Construction hold(world);
    door = world.createObject("Door");
    hinge = world.createObject("Hinge", door);
    panel = world.createObject("Panel", hinge);
    lamp = world.createObject("Lamp", door);
    animator = door->addComponent<eng::Animator>();
    eng::AnimClip open = clip("Open", 1);
    open.tracks = {
        track("Hinge", eng::TrackProperty::Rotation, {{0, {0, 0, 0}}, {1, {0, 90, 0}}}),
        track("Hinge/Panel", eng::TrackProperty::Position, {{0, {0, 0, 0}}, {1, {0, 2, 0}}})};
    open.activations = {activation("Lamp", {{0, false}, {0.5f, true}, {1, false}})};
    animator->states = {open};
  }
};

TEST_F(AnimatorTracksTest, TransformTracksMoveChildrenAndHoldTheLastPose) {
  steps(4);  // half way
  // Half of 90° is 45°, which turns forward from +z to (sin 45°, 0, cos 45°).
  EXPECT_TRUE(vecNear(hinge->transform().forward(), {std::sqrt(0.5f), 0, std::sqrt(0.5f)}));
  EXPECT_TRUE(vecNear(panel->transform().localPosition, {0, 1, 0}));
  steps(4);
  EXPECT_TRUE(vecNear(hinge->transform().forward(), {1, 0, 0}));
  EXPECT_TRUE(vecNear(panel->transform().localPosition, {0, 2, 0}));
  // The finished clip wrote its last pose once and leaves the objects to others from then on.
  panel->transform().localPosition = {5, 5, 5};
  steps(2);
  EXPECT_TRUE(vecNear(panel->transform().localPosition, {5, 5, 5}));
}

TEST_F(AnimatorTracksTest, ActivationTrackTogglesTheObject) {
  steps(1);
  EXPECT_FALSE(lamp->activeSelf());
  // The fourth frame reaches 0.5, and a key counts from its own time on, so the lamp is already
  // lit.
  steps(3);
  EXPECT_TRUE(lamp->activeSelf());
  steps(4);
  EXPECT_FALSE(lamp->activeSelf());
}

TEST_F(AnimatorTracksTest, BeforeItsFirstKeyAnActivationTrackLeavesTheObjectAlone) {
  animator->states[0].activations = {activation("Lamp", {{0.5f, false}})};
  animator->Play("Open");
  steps(1);
  EXPECT_TRUE(lamp->activeSelf());
  lamp->setActive(false);
  steps(1);
  EXPECT_FALSE(lamp->activeSelf());
  lamp->setActive(true);
  // Two more frames bring the clip from 0.25 to 0.5, where the only key switches the lamp off.
  steps(2);
  EXPECT_FALSE(lamp->activeSelf());
}

TEST_F(AnimatorTracksTest, PausedAnimationLeavesThePoseAlone) {
  world.time.timeScale = 0;
  panel->transform().localPosition = {3, 0, 0};
  steps(4);
  EXPECT_TRUE(vecNear(panel->transform().localPosition, {3, 0, 0}));
  // Even the key at time 0, which would switch the lamp off, is not applied while time stands
  // still.
  EXPECT_TRUE(lamp->activeSelf());
}

TEST_F(AnimatorTracksTest, AMissingTargetIsReportedOnceWithItsPath) {
  animator->states[0].tracks[1].target = "Hinge/Pannel";
  animator->Play("Open");
  steps(6);
  auto lines = eng::Log::drain();
  // Six frames pass with the bad path, yet one line is expected; the assert also guards the index
  // below.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("'Hinge/Pannel'"), std::string::npos) << lines[0].text;
  EXPECT_TRUE(vecNear(hinge->transform().forward(),
                      {std::sin(glm::radians(67.5f)), 0, std::cos(glm::radians(67.5f))}))
      << "the other tracks still play";
}

}  // namespace
