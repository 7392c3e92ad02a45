// The game's collection of weapon pickups on the Gameplay scene's player: a new weapon is owned,
// stored and drawn; one already owned tops up its ammunition (firearms only); a full inventory
// gives up the weapon in hand, or the next owned droppable one after it, wrapping round.
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "gameplay_scene.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_pickup_item.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/prefs/preferences.h"
#include "state/static_variables.h"

namespace game_test {
namespace {

// The Gameplay player's weapons: 0 unarmed and 8 grenades (neither droppable nor counted), 1 and
// 2 pistols owned, 3 to 7 not.
constexpr int kUnarmed = 0;
constexpr int kTutorialPistol = 1;
constexpr int kPistol = 2;
constexpr int kRifle = 4;
constexpr int kGrenades = 8;

class WeaponPickupRules : public GameplaySceneTest {
 protected:
  void SetUp() override {
    installGameHooks();
    ASSERT_TRUE(loadGameplay());
    inventory = world->findObjectOfType<kit::WeaponInventory>();
    ASSERT_NE(inventory, nullptr);
  }

  kit::WeaponPickupItem& pickup(int weaponNumber, bool removeOnUse) {
    eng::World::Construction hold(*world);
    auto* item = world->createObject("Pickup")->addComponent<kit::WeaponPickupItem>();
    item->weaponNumber = weaponNumber;
    item->removeOnUse = removeOnUse;
    item->collectOnTouch = false;
    return *item;
  }
  kit::WeaponSlot& slot(int position) const { return *inventory->slotAt(position); }
  static eng::PreferenceStore& store() { return eng::Preferences::get(); }

  kit::WeaponInventory* inventory = nullptr;
};

TEST_F(WeaponPickupRules, ANewWeaponIsOwnedStoredAndDrawn) {
  kit::WeaponPickupItem& rifle = pickup(kRifle, true);
  rifle.PickUpItem();
  EXPECT_TRUE(slot(kRifle).owned);
  EXPECT_FALSE(slot(kRifle).dropDuplicates);
  EXPECT_EQ(store().getInt(StaticVariables::PreviousSelectedWeapon), kRifle);
  EXPECT_EQ(store().getInt(StaticVariables::WeaponPrefs + "4"), 1);
  EXPECT_TRUE(rifle.gameObject().destroyPending());
  EXPECT_TRUE(world->findByPath("/HUD/PlayerControls/SwitchGun_ActiveBtn")->activeSelf());
  runFor(1);
  EXPECT_EQ(inventory->currentWeapon, kRifle);
}

// Owned already: nothing is stored; a firearm's reserve grows by a magazine up to its maximum; a
// melee weapon gets nothing, and its pickup is used up all the same.
TEST_F(WeaponPickupRules, AnOwnedWeaponOnlyTopsUpItsAmmunition) {
  kit::WeaponSlot& pistol = slot(kPistol);
  pistol.ammo = pistol.maxAmmo - 5;
  store().remove(StaticVariables::PreviousSelectedWeapon);
  pickup(kPistol, true).PickUpItem();
  EXPECT_EQ(pistol.ammo, pistol.maxAmmo);
  EXPECT_FALSE(store().has(StaticVariables::PreviousSelectedWeapon));
  kit::WeaponPickupItem& fists = pickup(kUnarmed, true);
  const int ammo = slot(kUnarmed).ammo;
  fists.PickUpItem();
  EXPECT_EQ(slot(kUnarmed).ammo, ammo);
  EXPECT_TRUE(fists.gameObject().destroyPending());
}

struct FullCase {
  const char* name;
  int inHand;
  bool removeOnUse;
  int givenUp;  // the weapon no longer owned
};

class FullInventory : public WeaponPickupRules, public ::testing::WithParamInterface<FullCase> {};

TEST_P(FullInventory, GivesUpTheRightWeapon) {
  const FullCase& c = GetParam();
  inventory->RecountWeapons();
  inventory->maxWeapons = inventory->totalWeapons;  // the two pistols fill it
  inventory->currentWeapon = c.inHand;
  pickup(kRifle, c.removeOnUse).PickUpItem();
  EXPECT_TRUE(slot(kRifle).owned);
  for (int weapon : {kTutorialPistol, kPistol})
    EXPECT_EQ(slot(weapon).owned, weapon != c.givenUp) << "weapon " << weapon;
  EXPECT_EQ(slot(kRifle).dropDuplicates, !c.removeOnUse);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FullInventory,
    ::testing::Values(FullCase{"TheOneInHand", kPistol, true, kPistol},
                      FullCase{"TheOneInHandKeptBack", kPistol, false, kPistol},
                      FullCase{"TheNextAfterAnUndroppableOne", kUnarmed, true, kTutorialPistol},
                      FullCase{"WrappingToTheStart", kGrenades, true, kTutorialPistol}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game_test
