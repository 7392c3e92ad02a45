// The character body: walking over steps and slopes, standing, sliding along walls, and never
// passing through what it sweeps into.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "physics_test_support.h"
#include "platform/physics/character_body.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"

namespace {

constexpr float kDt = eng::Time::kPhysicsStep;

// A floor whose top is at y = 0, and a player-sized body standing on it at the origin; its
// object's position is its feet.
struct CharacterTest : physics_test::PhysicsTest {
  eng::GameObject* floor = box("Floor", {0, -0.5f, 0}, {100, 1, 100});
  eng::GameObject* player = nullptr;
  eng::CharacterBody* body = nullptr;
  float fallSpeed = 0;

  void SetUp() override {
    PhysicsTest::SetUp();
    eng::World::Construction hold(world);
    player = world.createObject("Player");
    body = player->addComponent<eng::CharacterBody>();
    body->radius = 0.4f;
    body->height = 1.8f;
    body->center = {0, 0.9f, 0};
  }
  // A walker as the game has one: gravity of its own, a horizontal velocity, a Move per step.
  void walk(glm::vec3 velocity, float seconds) {
    for (long i = 0; i < std::lround(seconds / kDt); ++i) {
      fallSpeed = body->isGrounded() ? 1.0f : fallSpeed + eng::PhysicsWorld::kGravity * kDt;
      body->Move((velocity - glm::vec3(0, fallSpeed, 0)) * kDt);
      steps(1);
    }
  }
  glm::vec3 feet() const { return position(player); }
  // A ramp rising along +Z from the floor at z = 2, `degrees` steep and 10 m wide.
  void ramp(float degrees) {
    eng::GameObject* o = world.createObject("Ramp");
    auto* mesh = o->addComponent<eng::MeshCollider>();
    mesh->setEnabled(false);
    const float run = 30, rise = run * std::tan(glm::radians(degrees));
    mesh->vertices = {{-5, 0, 2}, {5, 0, 2}, {-5, rise, 2 + run}, {5, rise, 2 + run}};
    mesh->indices = {0, 2, 1, 1, 2, 3};
    mesh->setEnabled(true);
  }
};

struct ObstacleCase {
  const char* name;
  float stepHeight;  // a box step from z = 2 on; 0: a ramp instead
  float rampDegrees;
  bool climbs;
};

struct CharacterObstacleTest : CharacterTest, ::testing::WithParamInterface<ObstacleCase> {};

// Walking +Z at 3 m/s for 2 s towards what starts 2 m ahead.
TEST_P(CharacterObstacleTest, ClimbsStepsAndSlopesWithinItsLimits) {
  const ObstacleCase c = GetParam();
  if (c.stepHeight > 0) {
    box("Step", {0, c.stepHeight / 2, 7}, {10, c.stepHeight, 10});
  } else {
    ramp(c.rampDegrees);
  }
  walk({0, 0, 0}, 0.2f);
  ASSERT_TRUE(body->isGrounded());
  walk({0, 0, 3}, 2);

  EXPECT_TRUE(body->isGrounded());
  if (!c.climbs) {
    EXPECT_LT(feet().z, 2);
    EXPECT_NEAR(feet().y, 0, 0.05f);
  } else if (c.stepHeight > 0) {
    EXPECT_GT(feet().z, 5);
    EXPECT_NEAR(feet().y, c.stepHeight, 0.05f);
  } else {
    EXPECT_GT(feet().z, 4);
    // The capsule's lower half-sphere rests on the slope, its centre a radius and a skin away.
    const float angle = glm::radians(c.rampDegrees);
    const float groundUnderAxis = (feet().z - 2) * std::tan(angle);
    const float lift = (body->radius + body->skinWidth) / std::cos(angle) - body->radius;
    EXPECT_NEAR(feet().y, groundUnderAxis + lift, 0.03f);
  }
}

INSTANTIATE_TEST_SUITE_P(Obstacles, CharacterObstacleTest,
                         ::testing::Values(ObstacleCase{"LowStep", 0.25f, 0, true},
                                           ObstacleCase{"HighStep", 0.5f, 0, false},
                                           ObstacleCase{"GentleSlope", 0, 30, true},
                                           ObstacleCase{"SteepSlope", 0, 60, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, GroundedOnTheFloorNotInTheAir) {
  walk({0, 0, 0}, 0.2f);
  EXPECT_TRUE(body->isGrounded());
  EXPECT_NEAR(feet().y, 0, body->skinWidth + 0.01f);

  player->transform().localPosition = {0, 3, 0};
  walk({0, 0, 0}, 0.1f);
  EXPECT_FALSE(body->isGrounded());
  EXPECT_GT(feet().y, 2.5f);
  walk({0, 0, 0}, 1.5f);
  EXPECT_TRUE(body->isGrounded());
  EXPECT_NEAR(feet().y, 0, body->skinWidth + 0.01f);
}

TEST_F(CharacterTest, SlidesAlongAWall) {
  box("Wall", {1.5f, 1, 0}, {1, 2, 40});  // its face at x = 1
  walk({0, 0, 0}, 0.2f);
  walk({3, 0, 3}, 1);
  EXPECT_LT(feet().x, 1 - body->radius + 1e-3f);
  EXPECT_GT(feet().x, 1 - body->radius - 0.1f);
  EXPECT_GT(feet().z, 2.5f);  // the part of the motion along the wall is kept
  EXPECT_NEAR(feet().y, 0, 0.05f);
}

struct TunnelCase {
  const char* name;
  float metresPerMove;
};

struct CharacterTunnelTest : CharacterTest, ::testing::WithParamInterface<TunnelCase> {};

TEST_P(CharacterTunnelTest, DoesNotPassThroughAThinWall) {
  box("Wall", {0, 1, 3}, {10, 2, 0.05f});
  walk({0, 0, 0}, 0.2f);
  for (int i = 0; i < 40; ++i) {
    body->Move({0, 0, GetParam().metresPerMove});
    steps(1);
  }
  EXPECT_LT(feet().z, 3 - 0.025f - body->radius + 1e-3f);
  EXPECT_GT(feet().z, 3 - 0.025f - body->radius - 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, CharacterTunnelTest,
                         ::testing::Values(TunnelCase{"Running", 0.12f},
                                           TunnelCase{"OneBigMove", 10}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MaskCase {
  const char* name;
  int wallLayer;
  bool stops;
};

struct CharacterMaskTest : CharacterTest, ::testing::WithParamInterface<MaskCase> {};

// Colliders on layers outside the body's collision mask neither stop it nor push it out when it
// stands inside them; rays still strike them.
TEST_P(CharacterMaskTest, OnlyLayersInItsMaskStopIt) {
  constexpr int kPassedThrough = 10;
  body->collisionMask = ~eng::layerBit(kPassedThrough);
  eng::GameObject* wall = box("Wall", {0, 1, 2}, {10, 2, 0.5f});  // its near face at z = 1.75
  wall->setLayer(GetParam().wallLayer);
  walk({0, 0, 0}, 0.2f);
  walk({0, 0, 3}, 1);
  if (GetParam().stops)
    EXPECT_LT(feet().z, 1.75f - body->radius + 1e-3f);
  else
    EXPECT_GT(feet().z, 2.5f);
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast({2, 1, 0}, {0, 0, 1}, 10, hit));
  EXPECT_EQ(hit.object, wall);
}

INSTANTIATE_TEST_SUITE_P(Layers, CharacterMaskTest,
                         ::testing::Values(MaskCase{"InItsMask", 0, true},
                                           MaskCase{"OutsideItsMask", 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterTest, IsPushedOutOfWhatMovedIntoIt) {
  walk({0, 0, 0}, 0.2f);
  box("Crate", {0.8f, 0.5f, 0}, glm::vec3(1));  // its face at x = 0.3, inside the body
  body->Move({0, 0, 0});
  EXPECT_LT(feet().x, 0.3f - body->radius + 1e-3f);
  EXPECT_GT(feet().x, 0.3f - body->radius - 0.05f);
}

// Pushed far out of a crate that moved into it, right up to a wall that was out of reach from
// where it stood, its step the same move stops at that wall.
TEST_F(CharacterTest, PushedFarItStillMeetsWhatIsNowNear) {
  walk({0, 0, 0}, 0.2f);
  box("Wall", {-1.52f, 1, 0}, {1, 2, 10});  // its face at x = -1.02
  box("Crate", {0.8f, 1, 0}, {2, 3, 3});    // its face at x = -0.2, 0.6 inside the body
  body->Move({-0.05f, 0, 0});
  EXPECT_GT(feet().x, -1.02f + body->radius - 1e-3f);
  EXPECT_LT(feet().x, -0.2f - body->radius + 1e-3f);
}

TEST_F(CharacterTest, AShorterBodyIsShorterAtTheNextMove) {
  walk({0, 0, 0}, 0.2f);
  auto top = [] {
    eng::RaycastHit hit;
    return eng::Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10, hit) ? hit.point.y : -1;
  };
  EXPECT_NEAR(top(), 1.8f, 0.05f);
  body->height = 1.0f;
  body->center.y = 0.5f;
  body->Move({0, 0, 0});
  EXPECT_NEAR(top(), 1.0f, 0.05f);
}

TEST_F(CharacterTest, VelocityIsWhatTheMovesAchievedThisFrame) {
  box("Wall", {0, 1, 3}, {10, 2, 1});  // its face at z = 2.5
  walk({0, 0, 0}, 0.2f);
  walk({0, 0, 2}, 0.5f);
  EXPECT_NEAR(body->velocity().z, 2, 0.05f);
  walk({0, 0, 2}, 1);
  EXPECT_NEAR(body->velocity().z, 0, 0.05f);  // blocked by the wall
}

TEST_F(CharacterTest, MoveOnAnInactiveBodyIsRefused) {
  player->setActive(false);
  body->Move({1, 0, 0});
  EXPECT_EQ(feet(), glm::vec3(0));
  ASSERT_EQ(errors().size(), 1u);
}

}  // namespace
