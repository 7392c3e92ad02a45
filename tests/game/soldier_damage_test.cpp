// A soldier's hit points on the Gameplay scene's test-ground soldiers: what a hit leaves (exact
// kills, back-stabs), the health share of a soldier whose full health is 0, the head-shot range,
// and hits of other soldiers' fire reaching the soldier as not the player's.
#include <cmath>

#include "combat/character_damage.h"
#include "combat/location_damage.h"
#include "core/game_hooks.h"
#include "gameplay_scene.h"
#include "platform/kit/common/hooks.h"
#include "platform/kit/enemies/enemy_ai.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/physics/collider.h"
#include "state/static_variables.h"

namespace game_test {
namespace {

constexpr int kUnarmed = 0;  // the melee weapon at position 0
constexpr int kPistol = 2;

class SoldierDamage : public GameplaySceneTest {
 protected:
  void SetUp() override {
    installGameHooks();
    ASSERT_TRUE(loadGameplay());
    world->findByPath("/TestGround/Soldiers")->setActive(true);
    steps(1);
    soldier = world->findByPath("/TestGround/Soldiers/Soldier1")->getComponent<CharacterDamage>();
    ASSERT_NE(soldier, nullptr);
  }

  LocationDamage& zone(const char* name) const {
    return *soldier->gameObject().findChild(name)->getComponent<LocationDamage>();
  }
  void holdWeapon(int position) const {
    world->findObjectOfType<kit::WeaponInventory>()->currentWeapon = position;
  }

  CharacterDamage* soldier = nullptr;
};

struct HitCase {
  const char* name;
  float hitPoints;
  float damage;
  bool fromBehindWithAMeleeSwing;
  float left;
};

class SoldierHits : public SoldierDamage, public ::testing::WithParamInterface<HitCase> {};

// Only hit points above 0 keep a soldier alive; a back-stab takes 32 times the damage, unless the
// damage alone already kills.
TEST_P(SoldierHits, LeaveTheHitPointsTheRulesSay) {
  const HitCase& c = GetParam();
  soldier->hitPoints = c.hitPoints;
  soldier->AIComponent->playerIsBehind = c.fromBehindWithAMeleeSwing;
  holdWeapon(c.fromBehindWithAMeleeSwing ? kUnarmed : kPistol);
  soldier->ApplyDamage(c.damage, {0, 0, 1}, {0, 1.6f, 0}, {}, true, false, {}, 0);
  EXPECT_FLOAT_EQ(soldier->hitPoints, c.left);
  EXPECT_EQ(soldier->AIComponent->isActiveAndEnabled(), c.left > 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SoldierHits,
                         ::testing::Values(HitCase{"ExactlyToZero", 100, 100, false, 0},
                                           HitCase{"Plain", 100, 30, false, 70},
                                           HitCase{"Backstab", 100, 10, true, -220},
                                           HitCase{"BackstabThatKillsAnyway", 100, 150, true, 0},
                                           HitCase{"FromAheadNoBackstab", 100, 10, false, 90}),
                         [](const auto& info) { return std::string(info.param.name); });

// Re-activated with no hit points (or placed with none), the soldier's health share is 0: its bar
// shows empty, never NaN, and its attacker is not turned on as if it were hurt.
TEST_F(SoldierDamage, AFullHealthOfZeroGivesAShareOfZero) {
  soldier->hitPoints = 0;
  soldier->gameObject().setActive(false);
  soldier->gameObject().setActive(true);
  EXPECT_EQ(soldier->initialHitPoints, 0);
  EXPECT_EQ(soldier->healthFraction(), 0);
  soldier->hitPoints = 5;  // revived without a full health
  soldier->ApplyDamage(1, {0, 0, 1}, {0, 1.6f, 0}, world->findByPath("/Player"), true, false, {},
                       0);
  EXPECT_EQ(soldier->CurrentHealthScale.x, 0);
  EXPECT_FALSE(std::isnan(soldier->HealthFillBar->transform().localScale.x));
}

struct RangeCase {
  float metres;
  bool counted;
};

class HeadShotRange : public SoldierDamage, public ::testing::WithParamInterface<RangeCase> {};

// A head-zone kill is a head shot only from closer than 15 m; from farther it still marks the
// kill as a head-zone one.
TEST_P(HeadShotRange, CountsOnlyCloseKills) {
  LocationDamage& head = zone("Head");
  const glm::vec3 from = head.transform().position() + glm::vec3(GetParam().metres, 0, 0);
  const int before = StaticVariables::TotalHeadShots;
  head.ApplyDamage(500, {-1, 0, 0}, from, world->findByPath("/Player"), true, false);
  EXPECT_EQ(soldier->hitPoints, 0);
  EXPECT_TRUE(soldier->KilledByHeadShot);
  EXPECT_EQ(StaticVariables::TotalHeadShots - before, GetParam().counted ? 1 : 0);
  EXPECT_EQ(head.headShotState, GetParam().counted);
}

INSTANTIATE_TEST_SUITE_P(Distances, HeadShotRange,
                         ::testing::Values(RangeCase{14.9f, true}, RangeCase{15, false},
                                           RangeCase{40, false}));

// Another soldier's shot reaches the struck zone as not the player's: unmultiplied, marked, and
// it turns the soldier on a shooter of another faction.
TEST_F(SoldierDamage, AnotherSoldiersShotIsNotThePlayers) {
  auto* shooter = world->findByPath("/TestGround/Soldiers/Soldier2");
  shooter->getComponent<CharacterDamage>()->faction = 1;
  soldier->hitPoints = 60;
  eng::GameObject* head = soldier->gameObject().findChild("Head");
  kit::hooks().enemyShotHit({head->getComponent<eng::Collider>(),
                             shooter,
                             {},
                             {1, 0, 0},
                             shooter->transform().position(),
                             10});
  EXPECT_FLOAT_EQ(soldier->hitPoints, 50);  // the head's factor is the player's only
  EXPECT_TRUE(soldier->KilledByExplosion);
  EXPECT_EQ(soldier->AIComponent->target.get(), shooter);
  EXPECT_TRUE(soldier->AIComponent->damaged);
  EXPECT_FALSE(soldier->playerAttacked);
}

}  // namespace
}  // namespace game_test
