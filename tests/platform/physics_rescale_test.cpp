// A collider's shape follows its world scale when a parent is rescaled, whether it stands alone
// or is part of a rigid body's shape (which brings only its scale up to date each step).
#include <gtest/gtest.h>

#include <string>

#include "physics_test_support.h"
#include "platform/physics/physics.h"

namespace {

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
