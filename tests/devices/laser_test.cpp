// The alarm laser on its own: where its line ends, and an alarm raised once per watch however long
// the player stays in the line.
#include "devices/laser.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "../platform/runtime_test_support.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/render/line_renderer.h"

namespace devices_test {
namespace {

constexpr float kFrame = 1.0f / 60;

class LaserTest : public runtime_test::WorldTest {
 protected:
  LaserTest() : WorldTest(kFrame) {}

  void SetUp() override {
    WorldTest::SetUp();
    camera = world.createObject("Camera");
    sweep = camera->addComponent<eng::Animator>();
    eng::GameObject* motor = world.createObject("Motor");
    motorSound = motor->addComponent<eng::AudioSource>();
    alertView = world.createObject("AlertView");
    alertView->setActive(false);
    enemies = world.createObject("Enemies");
    enemies->addComponent<eng::AudioSource>();

    // Away from the origin and turned, so a far point measured from the origin shows.
    eng::GameObject* object = world.createObject("Laser", camera);
    object->transform().setPosition({10, 2, -3});
    object->transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    line = object->addComponent<eng::LineRenderer>();
    alarm = object->addComponent<eng::AudioSource>();
    alarm->clip = "alarm";
    alarm->setEnabled(false);
    laser = object->addComponent<Laser>();
    laser->Alarm_Enemies = enemies;
    laser->Camera = camera;
    laser->CameraAS = motor;
    laser->EnemyAlertCam = alertView;
    laser->AlertLineRend_Mat = "alert";
    laser->NormalLineRend_Mat = "normal";
    laser->EnemySpawn_Wait = 1;
    laser->Alarm_time = 2;
    laser->IncludeLayers = {0, 8};
  }

  // A body tagged "Player" standing in the line, its near face 3.5 m ahead of the laser.
  void placePlayerInTheLine() {
    eng::GameObject* player = world.createObject("Player");
    player->setTag("Player");
    player->setLayer(8);
    player->transform().setPosition({14, 2, -3});
    player->addComponent<eng::BoxCollider>();
  }

  eng::GameObject* camera = nullptr;
  eng::Animator* sweep = nullptr;
  eng::AudioSource* motorSound = nullptr;
  eng::GameObject* alertView = nullptr;
  eng::GameObject* enemies = nullptr;
  eng::LineRenderer* line = nullptr;
  eng::AudioSource* alarm = nullptr;
  Laser* laser = nullptr;
};

void expectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(LaserTest, WithNothingInTheWayTheLineEndsFarAheadOfTheLaser) {
  steps(1);
  EXPECT_FALSE(enemies->activeSelf());
  ASSERT_EQ(line->points.size(), 2u);
  expectNear(line->points[0], {10, 2, -3}, 1e-4f);
  expectNear(line->points[1], {5010, 2, -3}, 0.01f);
  EXPECT_FALSE(laser->once);
}

TEST_F(LaserTest, RaisesTheAlarmOnceUntilTheCameraIsPutBackOnWatch) {
  placePlayerInTheLine();
  steps(1);
  ASSERT_EQ(line->points.size(), 2u);
  expectNear(line->points[1], {13.5f, 2, -3}, 0.05f);
  EXPECT_TRUE(laser->once);
  EXPECT_EQ(line->material, "alert");
  EXPECT_FALSE(sweep->enabled());
  EXPECT_FALSE(motorSound->enabled());
  EXPECT_TRUE(alarm->enabled());

  runFor(1.05f);
  EXPECT_TRUE(enemies->activeSelf());
  EXPECT_TRUE(alertView->activeSelf());
  enemies->setActive(false);  // as if the guards had been dealt with
  runFor(1);
  EXPECT_FALSE(alarm->enabled());
  EXPECT_FALSE(line->enabled());
  // Still in the line, long after: nothing is raised again.
  runFor(3);
  EXPECT_FALSE(enemies->activeSelf());
  EXPECT_FALSE(alarm->enabled());

  laser->ReactivateCamera();
  EXPECT_FALSE(laser->once);
  EXPECT_EQ(line->material, "normal");
  EXPECT_TRUE(line->enabled());
  EXPECT_TRUE(sweep->enabled());
  EXPECT_TRUE(motorSound->enabled());
  steps(1);
  EXPECT_TRUE(laser->once);
  runFor(1.05f);
  EXPECT_TRUE(enemies->activeSelf());
}

}  // namespace
}  // namespace devices_test
