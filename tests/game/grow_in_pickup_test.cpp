// Pickups that grow in: they wait, then grow from their first scale to their last over the growth
// time; a dropped gun shows one of its models, and one without models shows none and still grows.
#include <gtest/gtest.h>

#include "../platform/runtime_test_support.h"
#include "combat/enemy_die_gun_pick_up.h"
#include "platform/physics/rigidbody.h"

namespace game_test {
namespace {

struct GrowInPickupTest : runtime_test::WorldTest {
  EnemyDieGunPickUp* gun(int models) {
    eng::World::Construction hold(world);
    eng::GameObject* root = world.createObject("DroppedGun");
    auto* pickup = root->addComponent<EnemyDieGunPickUp>();
    for (int i = 0; i < models; ++i) {
      eng::GameObject* model = world.createObject("Model" + std::to_string(i), root);
      model->setActive(false);
      pickup->Guns.emplace_back(model);
    }
    auto* body = root->addComponent<eng::Rigidbody>();
    body->isKinematic = true;
    pickup->ParticlesRigidBody = body;
    pickup->intialScale = glm::vec3(0.1f);
    pickup->finalScale = glm::vec3(1);
    pickup->initialWait = 0.5f;
    pickup->TimetoLerp = 1;
    return pickup;
  }
};

TEST_F(GrowInPickupTest, WaitsThenGrowsAndShowsOneModel) {
  EnemyDieGunPickUp* pickup = gun(3);
  steps(1);
  EXPECT_EQ(pickup->transform().localScale, glm::vec3(0.1f));
  int shown = 0;
  for (const auto& model : pickup->Guns) shown += model->activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(pickup->ParticlesRigidBody->isKinematic);
  runFor(1.0f);  // the wait and half the growth
  EXPECT_FALSE(pickup->ParticlesRigidBody->isKinematic);
  EXPECT_GT(pickup->transform().localScale.x, 0.3f);
  EXPECT_LT(pickup->transform().localScale.x, 0.8f);
  runFor(1.0f);
  EXPECT_EQ(pickup->transform().localScale, glm::vec3(1));
  EXPECT_FALSE(pickup->AllowLerp);
}

TEST_F(GrowInPickupTest, WithoutModelsShowsNoneAndStillGrows) {
  EnemyDieGunPickUp* pickup = gun(0);
  runFor(2);
  EXPECT_EQ(pickup->transform().localScale, glm::vec3(1));
  EXPECT_TRUE(errors().empty());
}

}  // namespace
}  // namespace game_test
