// Joints: a ragdoll's bodies stay together, a joint to the world holds its body, and joints
// follow their bodies in and out of the world.
#include <gtest/gtest.h>

#include "physics_test_support.h"
#include "platform/physics/joint.h"

namespace {

struct JointTest : physics_test::PhysicsTest {
  eng::GameObject* floor = box("Floor", {0, -0.5f, 0}, {20, 1, 20});

  eng::Joint* join(eng::GameObject* o, eng::GameObject* to, glm::vec3 anchor) {
    auto* joint = o->addComponent<eng::Joint>();
    joint->connectedBody = to ? to->getComponent<eng::Rigidbody>() : nullptr;
    joint->anchor = anchor;
    return joint;
  }
  static glm::vec3 worldPoint(const eng::GameObject* o, glm::vec3 local) {
    return o->transform().worldMatrix() * glm::vec4(local, 1);
  }
};

// Two bones of a ragdoll, the lower one kicked sideways as they drop.
TEST_F(JointTest, ARagdollPairStaysTogetherWhenDropped) {
  eng::GameObject* upper = body("Upper", {0, 5, 0}, {0.3f, 0.6f, 0.3f});
  eng::GameObject* lower = body("Lower", {0, 4.4f, 0}, {0.3f, 0.6f, 0.3f});
  join(lower, upper, {0, 0.3f, 0});  // at the top of the lower, the bottom of the upper
  steps(1);
  lower->getComponent<eng::Rigidbody>()->AddForce({4, 0, 0}, eng::ForceMode::VelocityChange);
  float widest = 0;
  for (int i = 0; i < 150; ++i) {
    steps(1);
    widest = std::max(
        widest, glm::distance(worldPoint(lower, {0, 0.3f, 0}), worldPoint(upper, {0, -0.3f, 0})));
  }
  EXPECT_LT(widest, 0.05f);
  EXPECT_LT(position(upper).y, 1);  // both came down
  EXPECT_LT(position(lower).y, 1);
}

TEST_F(JointTest, AJointToTheWorldHoldsItsBody) {
  eng::GameObject* lamp = body("Lamp", {0, 5, 0}, {0.2f, 1, 0.2f});
  join(lamp, nullptr, {0, 0.5f, 0});  // hung by its top
  steps(1);
  lamp->getComponent<eng::Rigidbody>()->AddForce({2, 0, 0}, eng::ForceMode::VelocityChange);
  steps(100);
  EXPECT_LT(glm::distance(worldPoint(lamp, {0, 0.5f, 0}), glm::vec3(0, 5.5f, 0)), 0.03f);
}

TEST_F(JointTest, FollowsItsBodiesInAndOutOfTheWorld) {
  eng::GameObject* upper = body("Upper", {0, 5, 0}, {0.3f, 0.6f, 0.3f});
  eng::GameObject* lower = body("Lower", {0, 4.4f, 0}, {0.3f, 0.6f, 0.3f});
  upper->setActive(false);
  eng::Joint* joint = join(lower, upper, {0, 0.3f, 0});
  steps(1);
  EXPECT_FALSE(joint->isConnected());  // waits for the connected body

  upper->setActive(true);
  lower->transform().localPosition = {0, 4.4f, 0};
  steps(1);
  EXPECT_TRUE(joint->isConnected());

  upper->setActive(false);
  EXPECT_FALSE(joint->isConnected());
  world.destroy(upper);
  steps(5);
  EXPECT_FALSE(joint->isConnected());
  EXPECT_TRUE(errors().empty());
}

}  // namespace
