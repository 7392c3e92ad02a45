// Rigid bodies: force modes, gravity, the two-way transform sync, kinematic switching, and how
// colliders join and leave a body.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "physics_test_support.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct RigidbodyTest : physics_test::PhysicsTest {
  // A floor whose top is at y = 0.
  eng::GameObject* floor = box("Floor", {0, -0.5f, 0}, {20, 1, 20});

  eng::Rigidbody* floating(float mass) {
    eng::GameObject* o = body("Body", {0, 5, 0}, glm::vec3(1), false, mass);
    auto* rb = o->getComponent<eng::Rigidbody>();
    rb->useGravity = false;
    return rb;
  }
};

// ---- force modes

struct ForceCase {
  const char* name;
  eng::ForceMode mode;
  bool massMatters;
  bool overOneStep;  // applied over the next step, not at once
};

struct ForceModeTest : RigidbodyTest, ::testing::WithParamInterface<ForceCase> {};

// A push of 10 along +X on bodies of 1 kg and 4 kg, without gravity or drag.
TEST_P(ForceModeTest, VelocityChangeDependsOnMassOnlyForForceAndImpulse) {
  const ForceCase c = GetParam();
  for (float mass : {1.0f, 4.0f}) {
    SCOPED_TRACE(mass);
    eng::Rigidbody* rb = floating(mass);
    steps(1);
    rb->AddForce({10, 0, 0}, c.mode);
    const float expected = (c.massMatters ? 10 / mass : 10.0f) * (c.overOneStep ? 0.02f : 1.0f);
    EXPECT_NEAR(rb->velocity().x, c.overOneStep ? 0 : expected, 1e-4f);
    steps(1);
    EXPECT_NEAR(rb->velocity().x, expected, 1e-4f);
    steps(1);  // a force lasts one step
    EXPECT_NEAR(rb->velocity().x, expected, 1e-4f);
    world.destroy(&rb->gameObject());
    steps(1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceCase{"Force", eng::ForceMode::Force, true, true},
                      ForceCase{"Acceleration", eng::ForceMode::Acceleration, false, true},
                      ForceCase{"Impulse", eng::ForceMode::Impulse, true, false},
                      ForceCase{"VelocityChange", eng::ForceMode::VelocityChange, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- gravity and kinematic bodies

struct FallCase {
  const char* name;
  bool useGravity;
  bool kinematic;
  bool falls;
};

struct FallTest : RigidbodyTest, ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, FallsUnderGravityUnlessToldOtherwise) {
  const FallCase c = GetParam();
  eng::GameObject* o = body("Body", {0, 10, 0}, glm::vec3(1), c.kinematic);
  o->getComponent<eng::Rigidbody>()->useGravity = c.useGravity;
  steps(25);
  // Half a second of free fall: 1.23 m (a little more, stepped).
  EXPECT_NEAR(position(o).y, c.falls ? 10 - 1.27f : 10, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, FallTest,
                         ::testing::Values(FallCase{"Dynamic", true, false, true},
                                           FallCase{"WithoutGravity", false, false, false},
                                           FallCase{"Kinematic", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, KinematicIgnoresForcesAndVelocity) {
  eng::GameObject* o = body("Body", {0, 5, 0}, glm::vec3(1), true);
  auto* rb = o->getComponent<eng::Rigidbody>();
  rb->AddForce({0, 100, 0}, eng::ForceMode::VelocityChange);
  rb->setVelocity({5, 0, 0});
  steps(10);
  EXPECT_NEAR(glm::distance(position(o), glm::vec3(0, 5, 0)), 0, 1e-5f);
}

// A ragdoll's bone turns dynamic and is thrown in the same frame.
TEST_F(RigidbodyTest, TurnedDynamicTakesAnImpulseAtOnce) {
  eng::GameObject* o = body("Bone", {0, 5, 0}, glm::vec3(1), true);
  steps(5);
  auto* rb = o->getComponent<eng::Rigidbody>();
  rb->isKinematic = false;
  rb->AddForce({3, 0, 0}, eng::ForceMode::Impulse);
  EXPECT_NEAR(rb->velocity().x, 3, 1e-4f);
  steps(10);
  EXPECT_NEAR(position(o).x, 0.6f, 0.02f);
  EXPECT_LT(position(o).y, 5);
}

TEST_F(RigidbodyTest, KinematicBodyCarriesWhatRestsOnIt) {
  eng::GameObject* lift = body("Lift", {5, 0.5f, 0}, {2, 1, 2}, true);
  eng::GameObject* crate = body("Crate", {5, 1.5f, 0}, glm::vec3(1));
  steps(20);
  for (int i = 0; i < 50; ++i) {
    lift->transform().localPosition.y += 0.02f;
    steps(1);
  }
  EXPECT_NEAR(position(crate).y, 2.5f, 0.05f);
}

// ---- transforms both ways

TEST_F(RigidbodyTest, LandsOnTheFloorAndMovesItsObject) {
  eng::GameObject* o = body("Crate", {0, 3, 0}, glm::vec3(1));
  steps(100);
  EXPECT_NEAR(position(o).y, 0.5f, 0.02f);
  EXPECT_TRUE(o->getComponent<eng::Rigidbody>()->isSleeping() ||
              glm::length(o->getComponent<eng::Rigidbody>()->velocity()) < 0.05f);
}

TEST_F(RigidbodyTest, MovingTheObjectTeleportsTheBody) {
  eng::GameObject* o = body("Crate", {0, 0.5f, 0}, glm::vec3(1));
  steps(5);
  o->transform().localPosition = {3, 6, 0};
  steps(1);
  EXPECT_NEAR(position(o).x, 3, 1e-4f);
  EXPECT_GT(position(o).y, 5.9f);  // falling from there, not from where it was
  steps(100);
  EXPECT_NEAR(position(o).y, 0.5f, 0.02f);
  EXPECT_NEAR(position(o).x, 3, 0.01f);
}

TEST_F(RigidbodyTest, ChildBodiesAreWrittenAfterTheirParents) {
  eng::GameObject* child = body("Child", {3, 5, 0}, glm::vec3(1));  // made first, listed first
  eng::GameObject* parent = body("Parent", {0, 5, 0}, glm::vec3(1));
  child->setParent(parent);
  steps(25);
  // Both fell the same; the child's world position was not dragged by its parent's move.
  EXPECT_NEAR(position(child).y, position(parent).y, 1e-3f);
  EXPECT_NEAR(position(child).x, 3, 1e-3f);
}

// ---- colliders joining bodies

enum class Order { ColliderFirst, RigidbodyFirst, Together };

struct OrderCase {
  const char* name;
  Order order;
};

struct ColliderOrderTest : RigidbodyTest, ::testing::WithParamInterface<OrderCase> {};

TEST_P(ColliderOrderTest, TheBodyTakesItsCollidersWhicheverComesFirst) {
  eng::GameObject* o = world.createObject("Ball");
  o->transform().localPosition = {0, 3, 0};
  auto addSphere = [&] { o->addComponent<eng::SphereCollider>()->radius = 0.5f; };
  switch (GetParam().order) {
    case Order::ColliderFirst:
      addSphere();
      o->addComponent<eng::Rigidbody>();
      break;
    case Order::RigidbodyFirst:
      o->addComponent<eng::Rigidbody>();
      addSphere();
      break;
    case Order::Together: {
      eng::World::Construction hold(world);
      addSphere();
      o->addComponent<eng::Rigidbody>();
      break;
    }
  }
  auto* collider = o->getComponent<eng::Collider>();
  EXPECT_EQ(collider->attachedRigidbody(), o->getComponent<eng::Rigidbody>());
  steps(100);
  EXPECT_NEAR(position(o).y, 0.5f, 0.02f);  // one body: it fell and rests on its sphere
}

INSTANTIATE_TEST_SUITE_P(Orders, ColliderOrderTest,
                         ::testing::Values(OrderCase{"ColliderFirst", Order::ColliderFirst},
                                           OrderCase{"RigidbodyFirst", Order::RigidbodyFirst},
                                           OrderCase{"Together", Order::Together}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, WithoutItsRigidbodyAColliderStaysAsStaticGeometry) {
  eng::GameObject* o = body("Crate", {0, 3, 0}, glm::vec3(1));
  steps(5);
  const float y = position(o).y;
  o->getComponent<eng::Rigidbody>()->setEnabled(false);
  EXPECT_EQ(o->getComponent<eng::Collider>()->attachedRigidbody(), nullptr);
  steps(20);
  EXPECT_FLOAT_EQ(position(o).y, y);
  eng::RaycastHit hit;
  ASSERT_TRUE(eng::Physics::Raycast({0, 10, 0}, {0, -1, 0}, 20, hit));
  EXPECT_EQ(hit.object, o);
}

TEST_F(RigidbodyTest, ASleepingBodyFallsWhenItsSupportGoes) {
  eng::GameObject* shelf = box("Shelf", {5, 1.5f, 0}, {2, 1, 2});
  eng::GameObject* crate = body("Crate", {5, 2.5f, 0}, glm::vec3(1));
  steps(200);
  ASSERT_TRUE(crate->getComponent<eng::Rigidbody>()->isSleeping());
  shelf->setActive(false);
  steps(60);
  EXPECT_NEAR(position(crate).y, 0.5f, 0.05f);
}

// Resting bodies fall asleep whatever their yaw, at the root and under a turned parent: their
// rotations come back from the physics engine (and through the parent's) as unit quaternions only
// to float noise, and a pose equal to the last one must not count as a move that wakes the body.
TEST_F(RigidbodyTest, RestingBodiesFallAsleepAtAnyYaw) {
  std::vector<eng::Rigidbody*> crates;
  {
    eng::World::Construction hold(world);
    eng::GameObject* soldier = world.createObject("Soldier");
    soldier->transform().localRotation = glm::angleAxis(glm::radians(73.0f), glm::vec3(0, 1, 0));
    for (int i = 0; i < 24; ++i) {
      eng::GameObject* parent = i % 2 ? soldier : nullptr;
      eng::GameObject* crate = world.createObject("Crate", parent);
      crate->transform().setPosition(
          {-9 + 1.5f * static_cast<float>(i % 12), 0.3f, i < 12 ? -3 : 3});
      crate->transform().setRotation(
          glm::angleAxis(glm::radians(7.0f + 15.0f * static_cast<float>(i)), glm::vec3(0, 1, 0)));
      crate->addComponent<eng::BoxCollider>()->size = glm::vec3(0.6f);
      crates.push_back(crate->addComponent<eng::Rigidbody>());
    }
  }
  steps(300);
  for (const eng::Rigidbody* crate : crates) EXPECT_TRUE(crate->isSleeping());
}

struct WakeCase {
  const char* name;
  int otherBodies;  // asleep on the floor, far off
};

struct WakeTest : RigidbodyTest, ::testing::WithParamInterface<WakeCase> {};

// Moving a static box by hand wakes the body asleep on it, with few bodies in the world and with
// many (the physics world looks among them in different ways), and leaves the far ones asleep.
TEST_P(WakeTest, MovingAStaticBoxWakesWhatSleepsOnIt) {
  eng::GameObject* shelf = box("Shelf", {5, 1.5f, 0}, {2, 1, 2});
  eng::GameObject* crate = body("Crate", {5, 2.5f, 0}, glm::vec3(1));
  std::vector<eng::Rigidbody*> others;
  for (int row = 0; row * 8 < GetParam().otherBodies; ++row)
    for (int column = 0; column < 8 && row * 8 + column < GetParam().otherBodies; ++column)
      others.push_back(
          body("Far",
               {-8 + static_cast<float>(column) * 1.2f, 0.5f, -8 + static_cast<float>(row) * 1.2f},
               glm::vec3(0.5f))
              ->getComponent<eng::Rigidbody>());
  steps(200);
  ASSERT_TRUE(crate->getComponent<eng::Rigidbody>()->isSleeping());
  shelf->transform().localPosition.y = 0.5f;
  steps(60);
  EXPECT_NEAR(position(crate).y, 1.5f, 0.05f);
  for (const eng::Rigidbody* rb : others) EXPECT_TRUE(rb->isSleeping());
}

INSTANTIATE_TEST_SUITE_P(Bodies, WakeTest,
                         ::testing::Values(WakeCase{"Few", 0}, WakeCase{"Many", 70}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidbodyTest, ASecondRigidbodyOnAnObjectIsRefused) {
  eng::GameObject* o = body("Crate", {0, 3, 0}, glm::vec3(1));
  auto* second = o->addComponent<eng::Rigidbody>();
  EXPECT_FALSE(second->inPhysicsWorld());
  EXPECT_THAT(errors(), ElementsAre(HasSubstr("remove the extra Rigidbody")));
}

// A grenade-sized ball thrown hard at a thin wall.
TEST_F(RigidbodyTest, AFastSmallBodyDoesNotPassThroughAThinWall) {
  box("Wall", {0, 1, 3}, {4, 2, 0.05f});
  eng::GameObject* ball = world.createObject("Ball");
  {
    eng::World::Construction hold(world);
    ball->transform().localPosition = {0, 1, 0};
    ball->addComponent<eng::SphereCollider>()->radius = 0.05f;
    ball->addComponent<eng::Rigidbody>()->useGravity = false;
  }
  ball->getComponent<eng::Rigidbody>()->setVelocity({0, 0, 60});
  steps(10);
  EXPECT_LT(position(ball).z, 3);
}

// ---- ignoring

TEST_F(RigidbodyTest, IgnoredCollidersPassThroughEachOther) {
  eng::GameObject* ghost = body("Ghost", {0, 2, 0}, glm::vec3(1));
  eng::GameObject* crate = body("Crate", {3, 2, 0}, glm::vec3(1));
  eng::Physics::IgnoreCollision(*ghost->getComponent<eng::Collider>(),
                                *floor->getComponent<eng::Collider>());
  steps(60);
  EXPECT_LT(position(ghost).y, -2);
  EXPECT_NEAR(position(crate).y, 0.5f, 0.02f);

  eng::Physics::IgnoreCollision(*ghost->getComponent<eng::Collider>(),
                                *floor->getComponent<eng::Collider>(), false);
  ghost->transform().localPosition = {0, 2, 0};
  steps(60);
  EXPECT_NEAR(position(ghost).y, 0.5f, 0.02f);
}

}  // namespace
