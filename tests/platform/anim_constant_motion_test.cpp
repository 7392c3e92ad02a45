#include <gtest/gtest.h>

#include "anim_test_math.h"
#include "platform/anim/constant_motion.h"

namespace {

using eng::MotionSpace;

struct MotionCase {
  const char* name;
  MotionSpace space;
  glm::vec3 linearVelocity;
  glm::vec3 angularVelocity;
  glm::vec3 expectedPosition;
  glm::vec3 expectedForward;
};

// The mover sits under a parent turned 90° about y, so its own forward (+z) is world +x and
// local and world axes differ.
struct ConstantMotionTest : ::testing::Test {
  eng::World world;
  eng::GameObject* parent = world.createObject("Turntable");
  eng::GameObject* mover = world.createObject("Mover", parent);
  eng::ConstantMotion* motion = nullptr;

  void SetUp() override {
    parent->transform().localRotation = glm::quat(glm::radians(glm::vec3(0, 90, 0)));
    motion = mover->addComponent<eng::ConstantMotion>();
  }
  void runOneSecond() {
    for (int i = 0; i < 4; ++i) world.step(0.25f);
  }
};

struct ConstantMotionSpaceTest : ConstantMotionTest, ::testing::WithParamInterface<MotionCase> {};

TEST_P(ConstantMotionSpaceTest, MovesAndTurnsAtItsRateInItsSpace) {
  const MotionCase& c = GetParam();
  motion->space = c.space;
  motion->linearVelocity = c.linearVelocity;
  motion->angularVelocity = c.angularVelocity;
  runOneSecond();
  EXPECT_TRUE(vecNear(mover->transform().position(), c.expectedPosition));
  EXPECT_TRUE(vecNear(mover->transform().forward(), c.expectedForward));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConstantMotionSpaceTest,
    ::testing::Values(
        MotionCase{"LocalForwardFollowsTheObject",
                   MotionSpace::Local,
                   {0, 0, 2},
                   {},
                   {2, 0, 0},
                   {1, 0, 0}},
        MotionCase{"WorldForwardIsWorldZ", MotionSpace::World, {0, 0, 2}, {}, {0, 0, 2}, {1, 0, 0}},
        // A pitch about the object's own x (world z here) tips its forward down.
        MotionCase{
            "LocalPitchTurnsAboutItsOwnAxis", MotionSpace::Local, {}, {90, 0, 0}, {}, {0, -1, 0}},
        // A pitch about world x leaves a forward that points along world x unchanged.
        MotionCase{
            "WorldPitchTurnsAboutTheWorldAxis", MotionSpace::World, {}, {90, 0, 0}, {}, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ConstantMotionTest, StandsStillWhenDisabledOrPaused) {
  motion->linearVelocity = {1, 2, 3};
  motion->angularVelocity = {0, 45, 0};
  motion->setEnabled(false);
  runOneSecond();
  motion->setEnabled(true);
  world.time.timeScale = 0;
  runOneSecond();
  EXPECT_TRUE(vecNear(mover->transform().position(), {0, 0, 0}));
  EXPECT_TRUE(vecNear(mover->transform().forward(), {1, 0, 0}));
}

}  // namespace
