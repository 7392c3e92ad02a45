// The walker's shortcut past shapes its sweep cannot reach: whatever it calls clear, Bullet's own
// sweep must find no contact with; and it must still send on what the sweep does meet. Also, a
// collider rescaled through a parent is rebuilt, whether it stands alone or is part of a body.
#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "physics_test_support.h"
#include "platform/physics/physics.h"
#include "platform/physics/sweep_clearance.h"

namespace {

constexpr float kRadius = 0.35f, kHalfHeight = 0.55f;  // a soldier's capsule

// Whether Bullet's sweep of `mover` from `from` to `to` reports any contact with `other`, even
// one it moves away from.
bool bulletMeets(const btConvexShape& mover, const glm::vec3& from, const glm::vec3& to,
                 btCollisionObject& other) {
  struct Any : btCollisionWorld::ConvexResultCallback {
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
      met = true;
      return r.m_hitFraction;
    }
    bool met = false;
  } any;
  const btTransform start(btQuaternion::getIdentity(), btVector3(from.x, from.y, from.z));
  const btTransform end(btQuaternion::getIdentity(), btVector3(to.x, to.y, to.z));
  btCollisionWorld::objectQuerySingle(&mover, start, end, &other, other.getCollisionShape(),
                                      other.getWorldTransform(), any, 0);
  return any.met;
}

struct Placed {
  std::unique_ptr<btCollisionShape> shape;
  btCollisionObject object;
  Placed(std::unique_ptr<btCollisionShape> s, const btTransform& pose) : shape(std::move(s)) {
    object.setCollisionShape(shape.get());
    object.setWorldTransform(pose);
  }
};

TEST(SweepClearance, WhatItCallsClearBulletNeverMeets) {
  const btCapsuleShape mover(kRadius, 2 * kHalfHeight);
  std::mt19937 random(5);
  std::uniform_real_distribution<float> near(-1.0f, 1.0f), turn(-3.2f, 3.2f), unit(0, 1);
  std::uniform_real_distribution<float> stride(-0.8f, 0.8f);
  int clear = 0, met = 0;
  for (int i = 0; i < 1200; ++i) {
    const int kind = i % 4;
    std::unique_ptr<btCollisionShape> shape;
    if (kind == 0) shape = std::make_unique<btCapsuleShape>(kRadius, 2 * kHalfHeight);
    if (kind == 1) shape = std::make_unique<btCapsuleShapeX>(0.2f, 0.6f);
    if (kind == 2) shape = std::make_unique<btBoxShape>(btVector3(0.3f, 0.15f, 0.2f));
    if (kind == 3) shape = std::make_unique<btSphereShape>(0.12f);
    // Upright capsules stand; the rest lie about at any angle (a ragdoll, a dropped gun).
    const btQuaternion rotation =
        kind == 0 ? btQuaternion::getIdentity()
                  : btQuaternion(btVector3(unit(random), unit(random), unit(random)).normalized(),
                                 turn(random));
    Placed other(std::move(shape),
                 btTransform(rotation, btVector3(near(random), near(random), near(random))));
    // Walks across, steps up and down, and slants of both.
    const glm::vec3 from(0, 0, 0);
    const glm::vec3 motion(i % 3 == 1 ? 0 : stride(random), i % 3 == 0 ? 0 : stride(random),
                           i % 3 == 1 ? 0 : stride(random));
    const bool meets = bulletMeets(mover, from, from + motion, other.object);
    met += meets;
    if (!eng::sweepStaysClear(mover, from, from + motion, other.object)) continue;
    ++clear;
    EXPECT_FALSE(meets) << "case " << i << ": called clear, but Bullet's sweep meets it";
  }
  // Neither side is empty: the shortcut takes many shapes, and Bullet meets many others.
  EXPECT_GT(clear, 300);
  EXPECT_GT(met, 150);
}

struct ClearCase {
  const char* name;
  int kind;  // 0: upright capsule, 1: box, 2: capsule lying along X
  glm::vec3 at;
  glm::vec3 motion;
  bool clear;
};

class SweepClearanceCase : public testing::TestWithParam<ClearCase> {};

TEST_P(SweepClearanceCase, ClearOnlyWhenOutOfReach) {
  const ClearCase& c = GetParam();
  const btCapsuleShape mover(kRadius, 2 * kHalfHeight);
  std::unique_ptr<btCollisionShape> shape;
  if (c.kind == 0) shape = std::make_unique<btCapsuleShape>(kRadius, 2 * kHalfHeight);
  if (c.kind == 1) shape = std::make_unique<btBoxShape>(btVector3(0.2f, 0.2f, 0.2f));
  if (c.kind == 2) shape = std::make_unique<btCapsuleShapeX>(kRadius, 2 * kHalfHeight);
  Placed other(std::move(shape),
               btTransform(btQuaternion::getIdentity(), btVector3(c.at.x, c.at.y, c.at.z)));
  EXPECT_EQ(eng::sweepStaysClear(mover, {0, 0, 0}, c.motion, other.object), c.clear);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SweepClearanceCase,
    testing::Values(ClearCase{"CapsuleBesideThePath", 0, {0.4f, 0, 1.0f}, {0, 0, 2}, false},
                    ClearCase{"CapsuleJustOutOfReach", 0, {0.72f, 0, 1.0f}, {0, 0, 2}, true},
                    ClearCase{"CapsuleAheadOfAShortStep", 0, {0, 0, 1.0f}, {0, 0, 0.2f}, true},
                    ClearCase{"CapsuleReachedAtTheStepsEnd", 0, {0, 0, 0.9f}, {0, 0, 0.2f}, false},
                    ClearCase{"BoxUnderTheFeet", 1, {0, -1.1f, 0}, {0, -0.3f, 0}, false},
                    ClearCase{"BoxBelowTheDrop", 1, {0, -1.8f, 0}, {0, -0.3f, 0}, true},
                    ClearCase{"BoxBesideTheClimb", 1, {0.9f, 1.5f, 0}, {0, 0.3f, 0}, true},
                    ClearCase{"LyingCapsuleAcrossThePath", 2, {0, 0.2f, 1.2f}, {0, 0, 1}, false},
                    ClearCase{"LyingCapsuleBehind", 2, {0, 0.2f, -2.5f}, {0, 0, 1}, true}),
    [](const testing::TestParamInfo<ClearCase>& info) { return std::string(info.param.name); });

// A collider's shape follows its world scale when a parent is rescaled, whether it stands alone
// or is part of a rigid body's shape.
class ColliderRescaleTest : public physics_test::PhysicsTest,
                            public testing::WithParamInterface<bool> {};

TEST_P(ColliderRescaleTest, FollowsAParentsScale) {
  eng::GameObject* parent = world.createObject("Parent");
  eng::GameObject* child =
      GetParam() ? body("Crate", {0, 1, 0}, {1, 1, 1}, true) : box("Crate", {0, 1, 0}, {1, 1, 1});
  child->setParent(parent);
  steps(1);
  parent->transform().localScale = glm::vec3(3);
  steps(1);
  glm::vec3 low, high;
  ASSERT_TRUE(eng::Physics::QueryBounds(*child->getComponent<eng::BoxCollider>(), low, high));
  EXPECT_NEAR(high.x - low.x, 3, 0.2f);
  EXPECT_NEAR(low.y + high.y, 2 * 3, 0.2f);  // its centre at 3 m now, the parent's scale applied
}

INSTANTIATE_TEST_SUITE_P(Colliders, ColliderRescaleTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "InABody" : "Standalone");
                         });

}  // namespace
