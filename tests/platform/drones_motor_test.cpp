// The drone motors against level geometry: what a script on the arena cannot see to the centimetre
// (the height a flying drone holds, where a motor stops short of a wall or an edge, which steps a
// wheeled drone takes).
#include <gtest/gtest.h>

#include <algorithm>

#include "kit_test_support.h"
#include "platform/drones/flying_motor.h"
#include "platform/drones/wheeled_motor.h"

namespace {

constexpr float kStep = eng::Time::kPhysicsStep;

struct DroneMotorTest : kit_test::KitTest {
  template <typename Motor>
  Motor& drone(glm::vec3 at) {
    eng::GameObject* o = world.createObject("Drone");
    o->setLayer(kit::layers::Enemy);
    o->transform().localPosition = at;
    return *o->addComponent<Motor>();
  }
  // Steps `motor` towards `goal` for `seconds`; whether it has arrived.
  bool driveFor(drones::DroneMotor& motor, glm::vec3 goal, float seconds) {
    bool arrived = false;
    for (float t = 0; t < seconds; t += kStep) {
      world.step(kStep);
      arrived = motor.MoveTowards(goal, 0, kStep);
    }
    return arrived;
  }
  static glm::vec3 at(const drones::DroneMotor& motor) { return motor.transform().position(); }
};

TEST_F(DroneMotorTest, FlyingDroneClimbsToItsHoverHeightAndStopsShortOfAWall) {
  floor(30);
  box("Wall", {6, 2, 0}, {1, 4, 6});
  auto& motor = drone<drones::FlyingMotor>({0, 0.5f, 0});
  EXPECT_FALSE(driveFor(motor, {12, 0, 0}, 6));
  EXPECT_NEAR(at(motor).y, motor.hoverHeight, 1e-3f);
  // The wall's face is at 5.5; the drone's sphere keeps its radius and a little more.
  EXPECT_NEAR(at(motor).x, 5.5f - motor.radius, 0.1f);
  EXPECT_LT(at(motor).x, 5.5f - motor.radius);
}

TEST_F(DroneMotorTest, FlyingDroneFollowsTheGroundBelowIt) {
  floor(30);
  box("Platform", {8, 0.5f, 0}, {6, 1, 6});  // top at 1
  auto& motor = drone<drones::FlyingMotor>({0, 2.5f, 0});
  EXPECT_TRUE(driveFor(motor, {8, 0, 0}, 6));
  EXPECT_NEAR(at(motor).x, 8, 1e-3f);
  EXPECT_NEAR(at(motor).y, 1 + motor.hoverHeight, 1e-3f);
}

TEST_F(DroneMotorTest, FlyingDroneStrafesBackWhenBlocked) {
  floor(30);
  box("Wall", {-1.5f, 2, 0}, {1, 4, 6});  // on its left, where it strafes first
  auto& motor = drone<drones::FlyingMotor>({0, 2.5f, 0});
  motor.strafeTime = 100;  // only the wall turns it
  float nearest = 0;
  for (float t = 0; t < 3; t += kStep) {
    world.step(kStep);
    motor.Engage({0, 2.5f, 10}, kStep);
    nearest = std::min(nearest, at(motor).x);
  }
  EXPECT_LT(nearest, -0.5f);  // it went up to the wall
  EXPECT_GT(nearest, -1 + motor.radius);
  EXPECT_GT(at(motor).x, 1);  // and then the other way
}

TEST_F(DroneMotorTest, WheeledDroneTurnsBeforeItDrivesAndStopsAtTheEdge) {
  floor(10);  // from -5 to 5
  auto& motor = drone<drones::WheeledMotor>({0, 0, 0});
  motor.centerHeight = 0.75f;
  // Facing +Z, the goal to +X: the first steps turn it on the spot.
  driveFor(motor, {20, 0, 0}, 0.2f);
  EXPECT_NEAR(at(motor).x, 0, 1e-4f);
  EXPECT_FALSE(driveFor(motor, {20, 0, 0}, 8));
  EXPECT_GT(at(motor).x, 4.5f);
  EXPECT_LE(at(motor).x, 5);
  EXPECT_NEAR(at(motor).y, 0, 1e-3f);
}

TEST_F(DroneMotorTest, WheeledDroneTakesLowStepsButNotWalls) {
  struct Case {
    float height;  // of the block ahead, metres
    bool climbs;
  };
  for (const Case c : {Case{0.2f, true}, Case{1.5f, false}}) {
    SCOPED_TRACE(c.height);
    world.destroy(world.findByPath("/Floor"));
    world.destroy(world.findByPath("/Block"));
    world.destroy(world.findByPath("/Drone"));
    world.step(kStep);
    floor(30);
    box("Block", {0, c.height / 2, 6}, {6, c.height, 4});  // from z 4 to 8
    auto& motor = drone<drones::WheeledMotor>({0, 0, 0});
    motor.centerHeight = 0.75f;
    const bool arrived = driveFor(motor, {0, 0, 6}, 5);
    EXPECT_EQ(arrived, c.climbs);
    EXPECT_NEAR(at(motor).y, c.climbs ? c.height : 0, 1e-3f);
    if (!c.climbs) {
      EXPECT_LT(at(motor).z, 4 - motor.radius);
    }
  }
}

}  // namespace
