// Gift boxes on the Gameplay scene: walking into one plays the pickup sound and takes it away; a
// medical kit heals by the player's pickup heal amount, a key card is kept for the mission, and
// grenade and ammunition gifts give nothing more. A box that is not the player's does not collect.
#include "combat/gift_pick_up_activator.h"
#include "core/game_hooks.h"
#include "gameplay_scene.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/scenes.h"
#include "state/static_variables.h"

namespace game_test {
namespace {

struct GiftCase {
  GiftType type;
  float healed;
  bool keyCard;
};

class GiftPickups : public GameplaySceneTest, public ::testing::WithParamInterface<GiftCase> {
 protected:
  void SetUp() override {
    installGameHooks();
    ASSERT_TRUE(loadGameplay());
    player = world->findObjectOfType<kit::FirstPersonPlayer>();
    player->hitPoints = 50;
    StaticVariables::KeyCardPicked = false;
  }

  eng::Ref<eng::GameObject> gift(GiftType type, glm::vec3 at) {
    eng::GameObject* box = world->scenes().instantiate(eng::TemplateRef{"GiftPickup"}, nullptr, at);
    box->getComponent<GiftPickUpActivator>()->giftType = type;
    return box;
  }

  kit::FirstPersonPlayer* player = nullptr;
};

TEST_P(GiftPickups, GiveWhatTheirTypeSays) {
  const eng::Ref<eng::GameObject> box = gift(GetParam().type, player->transform().position());
  runFor(1.5f);  // grown in: the player stands in its trigger
  EXPECT_FALSE(box);
  EXPECT_FLOAT_EQ(player->hitPoints, 50 + GetParam().healed);
  EXPECT_EQ(StaticVariables::KeyCardPicked, GetParam().keyCard);
}

INSTANTIATE_TEST_SUITE_P(Types, GiftPickups,
                         ::testing::Values(GiftCase{GiftType::KeyCard, 0, true},
                                           GiftCase{GiftType::MedicalKit, 25, false},
                                           GiftCase{GiftType::Grenades, 0, false},
                                           GiftCase{GiftType::Ammo, 0, false}));

TEST_F(GiftPickups, AFallingCrateCollectsNothing) {
  const eng::Ref<eng::GameObject> box = gift(GiftType::MedicalKit, {6, 0, 6});
  {
    eng::World::Construction hold(*world);
    eng::GameObject* crate = world->createObject("Crate");
    crate->transform().localPosition = {6, 1.5f, 6};
    crate->addComponent<eng::BoxCollider>()->size = glm::vec3(0.4f);
    crate->addComponent<eng::Rigidbody>();
  }
  runFor(2);
  EXPECT_TRUE(box);
  EXPECT_FLOAT_EQ(player->hitPoints, 50);
}

}  // namespace
}  // namespace game_test
