// The player side of the first-person kit: falls, water, damage, slow motion, looking, touch
// presses and steps, on objects built directly in a world with a floor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <glm/gtx/quaternion.hpp>

#include "kit_test_support.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/common/hooks.h"
#include "platform/kit/common/layers.h"
#include "platform/kit/effects/camera_shake_service.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/player/look_controller.h"
#include "platform/kit/player/player_walker.h"
#include "platform/kit/player/touch_input.h"
#include "platform/kit/player/water_volume.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_body.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_files.h"

namespace {

namespace fs = std::filesystem;

// Records, per physics step, whether ButtonPressed("Jump") was true.
class TestKitPressProbe : public eng::Component {
  ENGINE_CLASS(TestKitPressProbe, eng::Component)
  std::vector<uint64_t> seenInSteps;

 protected:
  void onPhysicsStep() override {
    if (kit::TouchInput::ButtonPressed("Jump")) seenInSteps.push_back(world().time.physicsSteps);
  }
};

// Presses "Jump" inside the physics step it is told to.
class TestKitStepPresser : public eng::Component {
  ENGINE_CLASS(TestKitStepPresser, eng::Component)
  uint64_t pressInStep = 0;

 protected:
  void onPhysicsStep() override {
    if (world().time.physicsSteps == pressInStep) kit::TouchInput::Press("Jump");
  }
};

}  // namespace

ENGINE_REGISTER(TestKitPressProbe)
ENGINE_REGISTER(TestKitStepPresser)

namespace {

using kit_test::kFrame;

struct KitPlayerTest : kit_test::KitTest {
  kit::FirstPersonPlayer* player = nullptr;
  kit::PlayerWalker* walker = nullptr;
  eng::GameObject* camera = nullptr;

  void SetUp() override {
    KitTest::SetUp();
    floor(200);
  }

  // The player's feet at `feet`, looking along +Z.
  void makePlayer(glm::vec3 feet) {
    eng::World::Construction hold(world);
    eng::GameObject* root = playerBody(feet);
    player = root->addComponent<kit::FirstPersonPlayer>();
    walker = root->addComponent<kit::PlayerWalker>();
    camera = world.createObject("FPSCamera", root);
    camera->setTag("MainCamera");
    camera->transform().localPosition = {0, 1.6f, 0};
    camera->addComponent<eng::Camera>();
    camera->addComponent<kit::LookController>();
  }

  float feetY() const { return player->transform().position().y; }
};

// ---- Falls

struct FallCase {
  float ledgeHeight;  // metres above the floor
  float hitPointsAfter;
};

struct KitFallTest : KitPlayerTest, ::testing::WithParamInterface<FallCase> {};

// The player walks off a ledge onto the floor; only the part of the drop beyond the threshold
// (4 m, 8 hit points a metre) costs hit points.
TEST_P(KitFallTest, WalkingOffALedgeCostsWhatTheDropExceedsTheThreshold) {
  const FallCase c = GetParam();
  box("Ledge", {0, c.ledgeHeight / 2, 0}, {4, c.ledgeHeight, 4});
  makePlayer({0, c.ledgeHeight, 0});
  run(0.5f);
  ASSERT_TRUE(walker->isGrounded());
  walker->inputY = 1;
  run(1);
  walker->inputY = 0;
  run(2);
  EXPECT_NEAR(feetY(), 0, 0.05f);
  EXPECT_TRUE(walker->isGrounded());
  EXPECT_FALSE(walker->falling);
  // The capsule rounds the ledge's edge (up to its radius, 0.4 m) before it lets go.
  EXPECT_NEAR(player->hitPoints, c.hitPointsAfter, 0.5f * walker->fallDamageMultiplier);
}

INSTANTIATE_TEST_SUITE_P(Drops, KitFallTest,
                         ::testing::Values(FallCase{1.5f, 100}, FallCase{3.5f, 100},
                                           FallCase{10, 100 - 6 * 8}));

TEST_F(KitPlayerTest, TheFallHookVetoesFallDamage) {
  int asked = 0;
  kit::hooks().fallDamageAllowed = [&] {
    ++asked;
    return false;
  };
  makePlayer({0, 12, 0});
  run(3);
  EXPECT_NEAR(feetY(), 0, 0.05f);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(player->hitPoints, 100);
  EXPECT_FALSE(walker->falling);
}

// ---- Water

struct KitWaterTest : KitPlayerTest {
  // A pool 6 m deep: the player stands on its bottom with the head under the surface.
  void makePool() {
    eng::GameObject* water = box("Pool", {0, 3, 0}, {20, 6, 20});
    water->setLayer(kit::layers::Water);
    water->getComponent<eng::BoxCollider>()->isTrigger = true;
    water->addComponent<kit::WaterVolume>();
  }
};

TEST_F(KitWaterTest, OutOfBreathUnderWaterThePlayerDrownsAndDiesOnce) {
  std::vector<bool> deaths;  // the walker's drowning flag at each death step
  kit::hooks().playerDeath = [&](kit::FirstPersonPlayer& p) {
    deaths.push_back(p.walker->drowning);
  };
  makePool();
  makePlayer({0, 0, 0});
  walker->holdBreathDuration = 2;
  walker->drowningDamage = 50;
  run(0.1f);
  EXPECT_TRUE(walker->swimming());
  run(1.8f);
  EXPECT_EQ(player->hitPoints, 100);  // still holding the breath
  EXPECT_FALSE(walker->drowning);
  run(1.2f);
  EXPECT_TRUE(walker->drowning);
  EXPECT_LT(player->hitPoints, 100);
  run(3);
  EXPECT_EQ(player->hitPoints, 0);
  EXPECT_TRUE(player->isDead());
  EXPECT_THAT(deaths, ::testing::ElementsAre(true));
}

// Without a death hook the kit's own death step plays the drowning clip, once.
TEST_F(KitWaterTest, TheKitsOwnDeathStepPlaysTheDrowningClip) {
  const fs::path scenes =
      fs::temp_directory_path() / ("fps-kit-player-" + std::to_string(::getpid()));
  fs::create_directories(scenes / "audio");
  std::ofstream(scenes / "audio" / "clips.json") << R"({"death": 1, "drown": 1})";
  eng::SceneFiles::of(world).setDirectory(scenes);
  makePool();
  makePlayer({0, 0, 0});
  auto* audio = player->gameObject().addComponent<eng::AudioSource>();
  player->effectsAudio = audio;
  player->deathClip = "death";
  player->drowningDeathClip = "drown";
  walker->holdBreathDuration = 0.5f;
  walker->drowningDamage = 100;
  eng::Log::drain();
  run(3);
  std::vector<std::string> plays;
  for (const eng::LogLine& line : eng::Log::drain())
    if (line.text.find("plays one-shot") != std::string::npos) plays.push_back(line.text);
  fs::remove_all(scenes);
  EXPECT_THAT(plays, ::testing::ElementsAre(::testing::HasSubstr("\"drown\"")));
  EXPECT_TRUE(player->isDead());
}

// ---- Damage and slow motion

TEST_F(KitPlayerTest, InvulnerableTakesNoDamageFromHitsOrFalls) {
  makePlayer({0, 12, 0});
  player->invulnerable = true;
  player->DamagePlayer(30, {}, true);
  run(3);
  EXPECT_EQ(player->hitPoints, 100);
  player->invulnerable = false;
  player->DamagePlayer(30, {}, false);
  EXPECT_EQ(player->hitPoints, 70);
}

struct KitBulletTimeTest : KitPlayerTest, ::testing::WithParamInterface<float> {};

// Slow motion lasts in real time, a second start extends it without taking the slow scale for
// the one it found, and the end brings back the scale that was there at the start.
TEST_P(KitBulletTimeTest, RestoresTheTimeScaleItFound) {
  const float found = GetParam();
  makePlayer({0, 0, 0});
  world.time.timeScale = found;
  player->StartBulletTime(1);
  EXPECT_EQ(world.time.timeScale, player->bulletTimeScale);
  EXPECT_TRUE(player->bulletTimeActive);
  run(0.5f);
  player->StartBulletTime(1);
  run(0.9f);
  EXPECT_EQ(world.time.timeScale, player->bulletTimeScale);
  run(0.2f);
  EXPECT_EQ(world.time.timeScale, found);
  EXPECT_FALSE(player->bulletTimeActive);
}

INSTANTIATE_TEST_SUITE_P(FoundScales, KitBulletTimeTest, ::testing::Values(1.0f, 0.5f));

// ---- Looking

TEST_F(KitPlayerTest, LookPitchClampsAndResetKeepsTheView) {
  makePlayer({0, 0, 0});
  auto* look = camera->getComponent<kit::LookController>();
  run(0.1f);
  look->lookDelta = {0, 200};  // far up
  run(kFrame);
  EXPECT_FLOAT_EQ(look->pitch(), -85);
  EXPECT_NEAR(camera->transform().forward().y, std::sin(glm::radians(85.0f)), 1e-5f);
  EXPECT_EQ(look->lookDelta, glm::vec2(0));

  // Something turns the player and the camera from outside.
  player->transform().localRotation = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0));
  camera->transform().localRotation = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0)) *
                                      glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
  const glm::vec3 view = camera->transform().forward();
  look->ResetLookRotation();
  EXPECT_NEAR(glm::distance(camera->transform().forward(), view), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(player->transform().up(), glm::vec3(0, 1, 0)), 0, 1e-5f);
  EXPECT_NEAR(look->yaw(), 50, 1e-3f);
  EXPECT_NEAR(look->pitch(), 20, 1e-3f);
  run(kFrame);
  EXPECT_NEAR(glm::distance(camera->transform().forward(), view), 0, 1e-5f);
  look->lookDelta = {10, 0};
  run(kFrame);
  EXPECT_NEAR(look->yaw(), 60, 1e-3f);
  EXPECT_NEAR(look->pitch(), 20, 1e-3f);
}

// ---- Touch presses

struct KitTouchTest : KitPlayerTest {
  TestKitPressProbe* probe = world.createObject("Probe")->addComponent<TestKitPressProbe>();
  uint64_t steps() const { return world.time.physicsSteps; }
};

TEST_F(KitTouchTest, ATapShorterThanAFrameIsSeenByOnePhysicsStep) {
  world.step(0.02f);
  kit::TouchInput::Press("Jump");
  kit::TouchInput::Release("Jump");
  EXPECT_FALSE(kit::TouchInput::ButtonPressed("Jump"));  // not before the step
  world.step(0.005f);  // a frame without a physics step keeps the press waiting
  const uint64_t next = steps() + 1;
  world.step(0.02f);
  world.step(0.02f);
  EXPECT_THAT(probe->seenInSteps, ::testing::ElementsAre(next));
  EXPECT_FALSE(kit::TouchInput::ButtonPressed("Jump"));
}

TEST_F(KitTouchTest, AHeldButtonIsPressedOnceAndHeldThroughout) {
  kit::TouchInput::Press("Jump");
  const uint64_t next = steps() + 1;
  for (int i = 0; i < 5; ++i) world.step(0.02f);
  kit::TouchInput::Press("Jump");  // still down: no new press
  world.step(0.02f);
  EXPECT_TRUE(kit::TouchInput::IsButtonHeld("Jump"));
  EXPECT_THAT(probe->seenInSteps, ::testing::ElementsAre(next));
  kit::TouchInput::Release("Jump");
  kit::TouchInput::Press("Jump");
  world.step(0.02f);
  EXPECT_THAT(probe->seenInSteps, ::testing::ElementsAre(next, steps()));
}

// A press made inside a physics step, after the reader's turn, waits for the next step.
TEST_F(KitTouchTest, APressDuringAPhysicsStepIsSeenInTheNextOne) {
  auto* presser = world.createObject("Presser")->addComponent<TestKitStepPresser>();
  presser->pressInStep = steps() + 2;
  for (int i = 0; i < 4; ++i) world.step(0.02f);
  EXPECT_THAT(probe->seenInSteps, ::testing::ElementsAre(presser->pressInStep + 1));
}

// ---- Walking

struct StepCase {
  float height;
  bool climbs;
};

struct KitStepTest : KitPlayerTest, ::testing::WithParamInterface<StepCase> {};

TEST_P(KitStepTest, WalksUpALowStepAndNotAHighOne) {
  const StepCase c = GetParam();
  box("Step", {0, c.height / 2, 6}, {4, c.height, 6});
  makePlayer({0, 0, 0});
  run(0.2f);
  walker->inputY = 1;
  run(1.5f);
  const glm::vec3 feet = player->transform().position();
  if (c.climbs) {
    EXPECT_NEAR(feet.y, c.height, 0.05f);
    EXPECT_GT(feet.z, 3.2f);
  } else {
    EXPECT_NEAR(feet.y, 0, 0.05f);
    EXPECT_LT(feet.z, 3);
  }
  EXPECT_EQ(player->hitPoints, 100);
}

INSTANTIATE_TEST_SUITE_P(Heights, KitStepTest,
                         ::testing::Values(StepCase{0.25f, true}, StepCase{1, false}));

// ---- Camera shake

// Overlapping shakes move the camera, and when they are over it is exactly where the look
// controller and the walker put it.
TEST_F(KitPlayerTest, CameraShakesAddUpAndLeaveTheCameraAtRest) {
  makePlayer({0, 0, 0});
  world.createObject("Shake")->addComponent<kit::CameraShakeService>();
  run(0.1f);
  const glm::vec3 rest = camera->transform().localPosition;
  const glm::quat restRotation = camera->transform().localRotation;
  kit::CameraShakeService::Instance->Shake(1, 8, 0.1f, 0.5f);
  kit::CameraShakeService::Instance->Shake(2, 12, 0, 0.8f);
  run(0.2f);
  EXPECT_EQ(kit::CameraShakeService::Instance->activeShakes(), 2);
  EXPECT_GT(glm::distance(camera->transform().localPosition, rest), 1e-3f);
  run(1);
  EXPECT_EQ(kit::CameraShakeService::Instance->activeShakes(), 0);
  EXPECT_EQ(camera->transform().localPosition, rest);
  EXPECT_EQ(camera->transform().localRotation, restRotation);
}

}  // namespace
