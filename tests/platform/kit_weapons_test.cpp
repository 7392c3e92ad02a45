// The weapons side of the first-person kit: selection, reload, shots and their hit step, fire
// rate, melee, grenades and blasts, the sniper zoom and the pickups, on a player rig built
// directly in a world with a floor and target boxes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/console/console_error.h"
#include "app/console/shoot_command.h"
#include "app/console/words.h"
#include "kit_test_support.h"
#include "platform/kit/common/hooks.h"
#include "platform/kit/common/layers.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/player/player_input.h"
#include "platform/kit/player/touch_input.h"
#include "platform/kit/weapons/ammo_pickup_item.h"
#include "platform/kit/weapons/explosive.h"
#include "platform/kit/weapons/firearm.h"
#include "platform/kit/weapons/grenade.h"
#include "platform/kit/weapons/grenade_thrower.h"
#include "platform/kit/weapons/hit_report.h"
#include "platform/kit/weapons/hit_zone.h"
#include "platform/kit/weapons/melee_weapon.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_pickup_item.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/physics/capsule_collider.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_files.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Weapon numbers of the rig.
constexpr int kUnarmed = 0;
// These are positions in the inventory's weaponOrder, and weapon() numbers a slot by how many were
// added before it, so SetUp has to create the slots in exactly this order.
constexpr int kPistol = 1;
constexpr int kRifle = 2;
constexpr int kSniper = 3;
constexpr int kGrenades = 4;

// The player at the origin looking along +Z, its camera 1.6 m up, with an unarmed slot, a pistol
// in hand, an unowned automatic rifle, a sniper rifle and grenades; a floor under it all.
struct KitWeaponsTest : kit_test::KitTest {
  eng::GameObject* player = nullptr;
  eng::GameObject* camera = nullptr;
  eng::GameObject* hitMarker = nullptr;
  eng::GameObject* scope = nullptr;
  kit::FirstPersonPlayer* fpp = nullptr;
  kit::PlayerInput* input = nullptr;
  kit::WeaponInventory* inventory = nullptr;
  // Filled in step by recordWeaponHits(), one entry in both vectors per reported hit; both stay
  // empty in tests that don't install that hook.
  std::vector<kit::Strike> weaponHits;
  std::vector<bool> meleeFlags;

  void SetUp() override {
    KitTest::SetUp();
    frameTime = eng::Time::kPhysicsStep;  // one physics step per frame
    floor(100);
    // Lives until SetUp returns, so the whole rig, including fields assigned after addComponent,
    // is put together while it is held.
    eng::World::Construction hold(world);
    hitMarker = world.createObject("HitMarker");
    // The marker and the scope start hidden, so a test that finds one active knows the kit
    // switched it on.
    hitMarker->setActive(false);
    scope = world.createObject("SniperScope");
    scope->setActive(false);

    player = world.createObject("Player");
    player->setTag("Player");
    player->setLayer(kit::layers::Player);
    auto* body = player->addComponent<eng::CapsuleCollider>();
    // Half the height above the root, so the capsule reaches from 0 to 1.8 m and the root's origin
    // is at the feet.
    body->center = {0, 0.9f, 0};
    body->height = 1.8f;
    body->radius = 0.4f;
    fpp = player->addComponent<kit::FirstPersonPlayer>();
    fpp->hitMarker = hitMarker;
    fpp->sniperScope3D = scope;
    input = player->addComponent<kit::PlayerInput>();
    camera = world.createObject("FPSCamera", player);
    camera->setTag("MainCamera");
    camera->transform().localPosition = {0, 1.6f, 0};
    camera->addComponent<eng::Camera>();
    eng::GameObject* root = world.createObject("WeaponsRoot", camera);
    inventory = root->addComponent<kit::WeaponInventory>();
    // An index into weaponOrder, set before any slot exists; it becomes valid once the pistol is
    // added below as the second weapon.
    inventory->currentWeapon = kPistol;

    auto* unarmed = weapon("Unarmed", true);
    // Longer than the 0.02 s that tap() runs, so the melee test can look between the trigger pull
    // and the strike.
    unarmed->meleeSwingDelay = 0.1f;
    unarmed->droppable = false;
    unarmed->gameObject().addComponent<kit::MeleeWeapon>()->reach = 1.8f;

    auto* pistol = weapon("Pistol", true);
    magazine(pistol, 12, 12, 24, 48);
    firearm(pistol, false, 4);

    auto* rifle = weapon("Rifle", false);
    magazine(rifle, 30, 30, 60, 120);
    firearm(rifle, true, 10);

    auto* sniper = weapon("Sniper", true);
    magazine(sniper, 5, 5, 10, 30);
    sniper->sniper = true;
    sniper->zoomFieldOfView = 15;
    // A child object, so that the zoom can hide the mesh while the slot's own object stays active.
    sniper->weaponMesh = world.createObject("Mesh", &sniper->gameObject());
    firearm(sniper, false, 1);

    auto* grenades = weapon("Grenades", true);
    // Grenades get no magazine here: a throw is counted straight from ammo, 2 to 1.
    grenades->ammo = 2;
    grenades->maxAmmo = 5;
    // Just a name at this point; the test that throws a grenade first points SceneFiles at the
    // directory holding the template.
    grenades->gameObject().addComponent<kit::GrenadeThrower>()->grenadeTemplate = {"Grenade"};
  }
  // Adds a weapon under the inventory. Its number is the list's size before the push, so the first
  // gets 0 and the second 1; pushing earlier would shift every number by one.
  kit::WeaponSlot* weapon(const char* name, bool owned) {
    eng::GameObject* o = world.createObject(name, &inventory->gameObject());
    auto* slot = o->addComponent<kit::WeaponSlot>();
    slot->weaponNumber = static_cast<int>(inventory->weaponOrder.size());
    slot->owned = owned;
    inventory->weaponOrder.push_back(o);
    return slot;
  }
  // The reload time is fixed at 1 s, and the reload tests check shortly before and after that
  // moment; changing it means changing their run() lengths.
  static void magazine(kit::WeaponSlot* slot, int size, int left, int ammo, int max) {
    slot->magazineSize = size;
    slot->bulletsLeft = left;
    slot->ammo = ammo;
    slot->maxAmmo = max;
    slot->reloadTime = 1;
  }
  // Spread is zero so that shots follow the camera's axis exactly and the box a test places there
  // is hit every time.
  static kit::Firearm* firearm(kit::WeaponSlot* slot, bool automatic, float fireRate) {
    auto* gun = slot->gameObject().addComponent<kit::Firearm>();
    gun->automatic = automatic;
    gun->fireRate = fireRate;
    gun->spread = 0;
    return gun;
  }
  kit::WeaponSlot* slot(int number) const { return inventory->slotAt(number); }

  // Holds the button while the world runs for 0.02 s, then releases it. No frame runs after the
  // release, so it is the test's next run() or select() that sees the button up.
  void tap(const char* button) {
    kit::TouchInput::Press(button);
    run(0.02f);
    kit::TouchInput::Release(button);
  }
  // Starts the switch and runs past its end: holster time, draw time and a margin of 0.04 s.
  // Nothing here checks that the weapon changed, which lets the refused selections use it too.
  void select(int number) {
    inventory->startSequence(inventory->BeginSelectWeapon(number, false, false));
    run(inventory->holsterTime + inventory->drawTime + 0.04f);
  }
  // Installing the hook also takes the place of the kit's own log line for a hit. The lambda
  // captures this fixture, so it must not outlast it; KitTest::TearDown resets the hooks.
  void recordWeaponHits() {
    kit::hooks().playerWeaponHit = [this](const kit::WeaponHit& hit) {
      weaponHits.push_back(kit::strikeOf(*hit.collider));
      meleeFlags.push_back(hit.melee);
    };
  }
  std::vector<std::string> hitPaths() const {
    std::vector<std::string> out;
    for (const kit::Strike& s : weaponHits) out.push_back(kit::describe(s));
    return out;
  }
  // Draining empties the log, so lines that don't match are discarded as well and a second call
  // sees only what was logged since.
  static std::vector<std::string> logLines(std::string_view containing) {
    std::vector<std::string> out;
    for (const eng::LogLine& line : eng::Log::drain())
      if (line.text.find(containing) != std::string::npos) out.push_back(line.text);
    return out;
  }
};

// --- selection ---

struct RefusedSelection {
  const char* name;
  int position;
  const char* logged;
};

// Combines the rig with a parameter, so the rig is built anew for every case.
class KitWeaponsRefusedSelection : public KitWeaponsTest,
                                   public ::testing::WithParamInterface<RefusedSelection> {};

TEST_P(KitWeaponsRefusedSelection, LeavesTheWeaponInHand) {
  run(0.1f);
  // Throws away what start-up logged, because the check at the end accepts exactly one
  // WeaponInventory line.
  eng::Log::drain();
  select(GetParam().position);
  EXPECT_EQ(inventory->currentWeapon, kPistol);
  EXPECT_TRUE(slot(kPistol)->gameObject().activeSelf());
  EXPECT_FALSE(inventory->switching());
  EXPECT_THAT(logLines("WeaponInventory"), ElementsAre(HasSubstr(GetParam().logged)));
}

// Position 2 exists but is unowned, and its message names the object's path; 9 and -1 lie outside
// the rig's 0 to 4 and are refused by number.
INSTANTIATE_TEST_SUITE_P(
    Positions, KitWeaponsRefusedSelection,
    ::testing::Values(RefusedSelection{"Unowned", kRifle,
                                       "weapon 2 (/Player/FPSCamera/WeaponsRoot/"
                                       "Rifle) is not owned"},
                      RefusedSelection{"PastTheEnd", 9, "cannot select weapon 9"},
                      RefusedSelection{"Negative", -1, "cannot select weapon -1"}),
    [](const auto& info) { return std::string(info.param.name); });

// The player's inventory is the one under the main camera, else the first in the world, and
// none once the last one is gone.
TEST_F(KitWeaponsTest, OfPlayerFindsTheInventoryWhileOneExists) {
  EXPECT_EQ(kit::WeaponInventory::ofPlayer(), inventory);
  // Without the tag there is no main camera to search under, so the next check exercises the
  // fallback to the first inventory in the world.
  camera->setTag("Untagged");
  EXPECT_EQ(kit::WeaponInventory::ofPlayer(), inventory);
  // The fixture's inventory pointer must not be used after this; the last check asks the kit again
  // instead.
  world.destroy(&inventory->gameObject());
  steps(1);
  EXPECT_EQ(kit::WeaponInventory::ofPlayer(), nullptr);
}

// The checks fall 0.24, 0.34 and 0.64 s after the start. They rely on the holster ending between
// the first two and the draw between the last two, so new default times would need new
// checkpoints.
TEST_F(KitWeaponsTest, SelectionHolstersThenDraws) {
  run(0.1f);
  // Started by hand because select() would run past the whole switch and hide its two halves.
  inventory->startSequence(inventory->BeginSelectWeapon(kSniper, false, false));
  run(0.24f);  // putting the pistol away
  EXPECT_EQ(inventory->currentWeapon, kPistol);
  EXPECT_TRUE(slot(kPistol)->gameObject().activeSelf());
  EXPECT_TRUE(inventory->switching());
  run(0.1f);  // drawing the sniper rifle
  EXPECT_EQ(inventory->currentWeapon, kSniper);
  EXPECT_FALSE(slot(kPistol)->gameObject().activeSelf());
  EXPECT_TRUE(slot(kSniper)->gameObject().activeSelf());
  EXPECT_TRUE(inventory->switching());
  run(0.3f);
  EXPECT_FALSE(inventory->switching());
}

// Fire is held from the start of the switch, and neither the old nor the new weapon may shoot
// until it ends. At 0.7 s the sniper rifle has fired once, 5 to 4; at one shot per second a second
// one can't fit in.
TEST_F(KitWeaponsTest, NoShotWhileSwitching) {
  run(0.1f);
  inventory->startSequence(inventory->BeginSelectWeapon(kSniper, false, false));
  kit::TouchInput::Press("Fire");
  run(0.5f);  // within holster + draw
  EXPECT_EQ(slot(kPistol)->bulletsLeft, 12);
  EXPECT_EQ(slot(kSniper)->bulletsLeft, 5);
  run(0.2f);
  EXPECT_EQ(slot(kSniper)->bulletsLeft, 4);
}

TEST_F(KitWeaponsTest, RecountDrawsAnotherWeaponWhenTheOneInHandIsGone) {
  // With the sniper rifle gone as well, the search onwards from the pistol has to pass the unowned
  // weapons 2 and 3 before it reaches the grenades at 4. The total of 2 is then the unarmed slot
  // and the grenades.
  slot(kSniper)->owned = false;
  run(0.1f);
  slot(kPistol)->owned = false;
  inventory->RecountWeapons();
  run(inventory->drawTime + 0.04f);
  EXPECT_EQ(inventory->currentWeapon, kGrenades);  // the next owned one after the pistol
  EXPECT_EQ(inventory->totalWeapons, 2);
  EXPECT_FALSE(slot(kPistol)->gameObject().activeSelf());
  EXPECT_TRUE(slot(kGrenades)->gameObject().activeSelf());
}

// The rifle follows the pistol but isn't owned, so one press goes from 1 to 3. The 0.7 s leaves
// time for holster and draw.
TEST_F(KitWeaponsTest, SwitchWeaponButtonSkipsUnownedWeapons) {
  run(0.1f);
  tap("SwitchWeapon");
  run(0.7f);
  EXPECT_EQ(inventory->currentWeapon, kSniper);
}

// --- reload ---

struct ReloadCase {
  // Magazine and reserve before the reload, then what both must be after it.
  const char* name;
  int bulletsLeft, ammo;
  int expectBullets, expectAmmo;
};

class KitWeaponsReload : public KitWeaponsTest, public ::testing::WithParamInterface<ReloadCase> {};

// The magazine takes the smaller of its free space and the reserve. From 4 of 12 with 20 in
// reserve, 8 rounds move and leave 12 and 12; from 0 with 5 in reserve, all 5 move. Nothing moves
// before the 1 s is up: at 0.9 s the old count still stands.
TEST_P(KitWeaponsReload, ByNameMovesReserveRoundsIntoTheMagazineAfterReloadTime) {
  const ReloadCase& c = GetParam();
  kit::WeaponSlot* pistol = slot(kPistol);
  pistol->bulletsLeft = c.bulletsLeft;
  pistol->ammo = c.ammo;
  run(0.1f);
  // Starting by name succeeds even when there is nothing to load: the full magazine and the empty
  // reserve pass this check too and then keep their counts.
  ASSERT_TRUE(pistol->startSequence("Reload"));
  run(0.9f);
  EXPECT_EQ(pistol->bulletsLeft, c.bulletsLeft);
  run(0.2f);
  EXPECT_EQ(pistol->bulletsLeft, c.expectBullets);
  EXPECT_EQ(pistol->ammo, c.expectAmmo);
  EXPECT_FALSE(pistol->reloading());
}

INSTANTIATE_TEST_SUITE_P(Magazines, KitWeaponsReload,
                         ::testing::Values(ReloadCase{"PartlyEmpty", 4, 20, 12, 12},
                                           ReloadCase{"ShortReserve", 0, 5, 5, 0},
                                           ReloadCase{"AlreadyFull", 12, 20, 12, 20},
                                           ReloadCase{"NoReserve", 3, 0, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last round leaves the magazine at 0, and the reload is already under way when the tap ends,
// with no button pressed for it. The reserve of 5 can't fill 12, so all of it goes in.
TEST_F(KitWeaponsTest, EmptyMagazineReloadsByItself) {
  kit::WeaponSlot* pistol = slot(kPistol);
  pistol->bulletsLeft = 1;
  pistol->ammo = 5;
  run(0.1f);
  tap("Fire");
  EXPECT_EQ(pistol->bulletsLeft, 0);
  EXPECT_TRUE(pistol->reloading());
  run(1.1f);
  EXPECT_EQ(pistol->bulletsLeft, 5);
  EXPECT_EQ(pistol->ammo, 0);
}

// The magazine needs 10 rounds to go from 2 to 12, which takes the reserve from 24 to 14.
TEST_F(KitWeaponsTest, ReloadButtonReloadsTheWeaponInHand) {
  slot(kPistol)->bulletsLeft = 2;
  run(0.1f);
  tap("Reload");
  run(1.1f);
  EXPECT_EQ(slot(kPistol)->bulletsLeft, 12);
  EXPECT_EQ(slot(kPistol)->ammo, 14);
}

// --- shots and the hit step ---

struct ShotCase {
  // Expected results for one blocker: expectHit as the hook's strike is described, expectLog as
  // the kit words it when no hook is set.
  const char* name;
  int blockerLayer;  // of a box 3 m in front, before the soldier's head at 6 m
  const char* expectHit;
  const char* expectLog;  // without a hook
  bool expectMarker;
};

class KitWeaponsShot : public KitWeaponsTest, public ::testing::WithParamInterface<ShotCase> {
 protected:
  void SetUp() override {
    KitWeaponsTest::SetUp();
    // Blocker, head and wall are centred at the camera's height, one behind the other on its axis,
    // so the layer alone decides which of them stops the shot.
    box("Blocker", {0, 1.6f, 3}, {1, 1, 0.2f}, GetParam().blockerLayer);
    // The soldier's root has no collider; a hit can only come from the head, which sits on the hit
    // zone layer.
    eng::GameObject* soldier = world.createObject("Soldier");
    soldier->setLayer(kit::layers::Enemy);
    box("Head", {0, 1.6f, 6}, {0.3f, 0.3f, 0.3f}, kit::layers::EnemyHitZone, soldier)
        ->addComponent<kit::HitZone>()
        ->zone = "head";
    // Catches a shot that passes the head, so that such an error shows up as a wrong path and not
    // as an empty list.
    box("Wall", {0, 1.6f, 9}, {4, 4, 0.2f});
    run(0.1f);
  }
};

// The single expected entry also shows that the shot doesn't go on to what stands behind. The
// marker is checked with the hook installed, so the hook doesn't replace it, and it must be off
// again within 0.2 s.
TEST_P(KitWeaponsShot, HitsTheFirstColliderOnTheShotLayers) {
  recordWeaponHits();
  tap("Fire");
  EXPECT_THAT(hitPaths(), ElementsAre(GetParam().expectHit));
  EXPECT_THAT(meleeFlags, ElementsAre(false));
  EXPECT_EQ(hitMarker->activeSelf(), GetParam().expectMarker);
  run(0.2f);
  EXPECT_FALSE(hitMarker->activeSelf());
}

// The same shots with no hook set, where the hit shows as exactly one log line.
TEST_P(KitWeaponsShot, ReportsTheHitInTheLogWithoutAHook) {
  eng::Log::drain();
  tap("Fire");
  EXPECT_THAT(logLines("weapon hit"), ElementsAre(GetParam().expectLog));
}

// A collider with a hit zone has the zone after its path, in brackets in the log; the plain
// blocker has none and doesn't light the marker.
INSTANTIATE_TEST_SUITE_P(
    Blockers, KitWeaponsShot,
    ::testing::Values(ShotCase{"PickupLayerLetsTheShotThrough", kit::layers::Pickup,
                               "/Soldier/Head head", "weapon hit /Soldier/Head (head)", true},
                      ShotCase{"PlayerLayerLetsTheShotThrough", kit::layers::Player,
                               "/Soldier/Head head", "weapon hit /Soldier/Head (head)", true},
                      ShotCase{"DefaultLayerStopsIt", kit::layers::Default, "/Blocker",
                               "weapon hit /Blocker", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitWeaponsTest, ShotBeyondRangeMisses) {
  box("Far", {0, 1.6f, 30}, {2, 2, 0.2f});
  // The box's near face is at 29.9 m, well past this range. The shot still costs a round, 12 to
  // 11, and counts as an attack, but leaves no strike.
  slot(kPistol)->getComponent<kit::Firearm>()->range = 20;
  recordWeaponHits();
  run(0.1f);
  tap("Fire");
  EXPECT_EQ(slot(kPistol)->bulletsLeft, 11);
  EXPECT_THAT(weaponHits, IsEmpty());
  EXPECT_EQ(slot(kPistol)->attacks(), 1);
  EXPECT_THAT(slot(kPistol)->lastStrikes(), IsEmpty());
}

// --- fire rate ---

struct FireRateCase {
  const char* name;
  int weapon;
  bool autoFire;    // the flags are driven directly instead of by the Fire button
  int expectShots;  // holding the trigger for 1 s
};

class KitWeaponsFireRate : public KitWeaponsTest,
                           public ::testing::WithParamInterface<FireRateCase> {};

TEST_P(KitWeaponsFireRate, LimitsShotsWhileTheTriggerIsHeld) {
  const FireRateCase& c = GetParam();
  // Needed for the rifle case, since selecting an unowned weapon is refused.
  slot(kRifle)->owned = true;
  // Enough rounds that no reload interrupts the second of firing; the shots are then counted as
  // what is missing from 100.
  slot(c.weapon)->bulletsLeft = slot(c.weapon)->magazineSize = 100;
  run(0.1f);
  select(c.weapon);
  if (c.autoFire) {
    // With autoFire set, the semi-automatic pistol repeats at its fire rate for as long as the
    // flags stay up.
    input->autoFire = true;
    input->fireHold = input->firePress = true;
  } else {
    kit::TouchInput::Press("Fire");
  }
  run(1.0f);
  EXPECT_EQ(100 - slot(c.weapon)->bulletsLeft, c.expectShots);
}

// At 10 shots per second they come about 0.1 s apart from the first pull, at 0 to 0.9 s, which
// makes 10. The pistol at 4 per second gives 1 for a single pull and 4, at 0 to 0.75 s, with auto
// fire.
INSTANTIATE_TEST_SUITE_P(
    Weapons, KitWeaponsFireRate,
    ::testing::Values(FireRateCase{"AutomaticAtTenPerSecond", kRifle, false, 10},
                      FireRateCase{"SemiAutomaticOncePerPull", kPistol, false, 1},
                      FireRateCase{"SemiAutomaticWithAutoFire", kPistol, true, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// --- melee ---

struct MeleeCase {
  const char* name;
  float targetDistance;  // metres in front of the camera
  bool expectHit;
};

class KitWeaponsMelee : public KitWeaponsTest, public ::testing::WithParamInterface<MeleeCase> {};

// The dummy is 0.2 m deep, so its near face is at 1.1 m or 2.9 m against a reach of 1.8 m. With a
// swing delay of 0.1 s, the check after the tap comes at 0.02 s, before the strike, and the next
// at 0.14 s, after it.
TEST_P(KitWeaponsMelee, StrikesWithinReachAfterTheSwingDelay) {
  box("Dummy", {0, 1.6f, GetParam().targetDistance}, {0.6f, 0.6f, 0.2f}, kit::layers::Enemy);
  recordWeaponHits();
  run(0.1f);
  select(kUnarmed);
  tap("Fire");
  EXPECT_TRUE(slot(kUnarmed)->meleeActive);
  EXPECT_THAT(weaponHits, IsEmpty());  // the swing has not reached the strike yet
  run(0.12f);
  if (GetParam().expectHit) {
    EXPECT_THAT(hitPaths(), ElementsAre("/Dummy"));
    EXPECT_THAT(meleeFlags, ElementsAre(true));
  } else {
    EXPECT_THAT(weaponHits, IsEmpty());
  }
  // About 0.54 s after the pull; until the swing has recovered, meleeActive stays set whether or
  // not anything was struck.
  run(0.4f);  // recovered
  EXPECT_FALSE(slot(kUnarmed)->meleeActive);
}

INSTANTIATE_TEST_SUITE_P(Distances, KitWeaponsMelee,
                         ::testing::Values(MeleeCase{"WithinReach", 1.2f, true},
                                           MeleeCase{"BeyondReach", 3.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- grenades and blasts ---

struct BlastTest : KitWeaponsTest {
  // Paths of the objects a blast touched, in the order the hook was called.
  std::vector<std::string> reached;
  kit::Explosive* explosive = nullptr;

  // A grenade at `at` with a 4 m radius, 100 damage and a 0.5 s fuse.
  void placeGrenade(glm::vec3 at) {
    // Keeps the grenade under construction until the function returns, so radius, damage and fuse
    // are set and the Grenade component is attached by then.
    eng::World::Construction hold(world);
    eng::GameObject* g = world.createObject("Grenade");
    g->transform().localPosition = at;
    explosive = g->addComponent<kit::Explosive>();
    explosive->radius = 4;
    explosive->damage = 100;
    explosive->fuse = 0.5f;
    explosive->effectTime = 0.5f;
    g->addComponent<kit::Grenade>();
  }
  // With this hook set, a blast's hits come here and not to the log. Like the weapon hook it
  // captures the fixture and is reset in TearDown.
  void recordBlast() {
    kit::hooks().explosionHit = [this](const kit::ExplosionHit& hit) {
      reached.push_back(hit.collider->gameObject().path());
    };
  }
};

// The blast is at z 10 with a radius of 4 m: the nearer box starts 1.75 m away and the floor lies
// 0.5 m below, so both are reached, while the player 10 m off is not. The list is compared without
// regard to order.
TEST_F(BlastTest, ReachesWhatIsInsideItsRadiusOnly) {
  box("Inside", {0, 0.5f, 12}, {0.5f, 0.5f, 0.5f});
  box("Beyond", {0, 0.5f, 16}, {0.5f, 0.5f, 0.5f});  // nearest face 5.75 m away
  placeGrenade({0, 0.5f, 10});
  recordBlast();
  run(0.4f);
  EXPECT_THAT(reached, IsEmpty());  // the fuse is still burning
  run(0.2f);
  EXPECT_THAT(reached, testing::UnorderedElementsAre("/Floor", "/Inside"));
  EXPECT_TRUE(explosive->exploded());
  // 1.2 s have passed by now, more than the 0.5 s fuse and 0.5 s effect time together, so the
  // grenade has removed itself.
  run(0.6f);
  EXPECT_EQ(world.findByPath("/Grenade"), nullptr);
}

TEST_F(BlastTest, ReportsEachObjectInTheLogWithoutAHook) {
  box("Crate", {0, 0.5f, 12}, {0.5f, 0.5f, 0.5f})->addComponent<kit::HitZone>()->zone = "lid";
  placeGrenade({0, 0.5f, 10});
  // Clears start-up lines, so the blast's own lines are the ones compared; the crate's carries its
  // zone and the floor's has none.
  eng::Log::drain();
  run(0.6f);
  EXPECT_THAT(logLines("explosion hit"),
              testing::UnorderedElementsAre("explosion hit /Floor", "explosion hit /Crate (lid)"));
}

TEST_F(BlastTest, DamagesThePlayerByDistance) {
  placeGrenade({0, 0, 2});  // 2 m from the player's origin: falloff 1 - (2/4)² = 0.75
  run(0.6f);
  // 0.75 of the 100 damage is 75, which leaves 25 of the 100 hit points the player starts with.
  EXPECT_FLOAT_EQ(fpp->hitPoints, 25);
}

TEST_F(KitWeaponsTest, GrenadeButtonThrowsOneGrenadeAndCallsTheHook) {
  // Has to come before the throw, because the rig gives the template by name only.
  eng::SceneFiles::of(world).setDirectory(FPS_SOURCE_SCENES);  // the game's Grenade template
  int thrown = 0;
  kit::hooks().grenadeThrown = [&](kit::Grenade& grenade) {
    ++thrown;
    // The explosive must already be reachable when the hook runs, so that a game can adjust or
    // track it from there.
    EXPECT_NE(grenade.explosive(), nullptr);
  };
  run(0.1f);
  tap("Grenade");
  EXPECT_EQ(thrown, 1);
  EXPECT_EQ(slot(kGrenades)->ammo, 1);
  EXPECT_EQ(inventory->currentWeapon, kPistol);  // thrown without changing weapons
  EXPECT_THAT(errors(), IsEmpty());              // the grenade template is valid
}

// --- sniper zoom ---

TEST_F(KitWeaponsTest, SniperZoomShowsTheScopeAndNarrowsTheView) {
  auto* view = camera->getComponent<eng::Camera>();
  run(0.1f);
  select(kSniper);
  // Zoom works as a toggle: the first tap shows the scope and the second undoes everything the
  // first one changed.
  tap("Zoom");
  EXPECT_TRUE(inventory->zoomed());
  EXPECT_TRUE(scope->activeSelf());
  EXPECT_FLOAT_EQ(view->fieldOfView, 15);
  EXPECT_FALSE(slot(kSniper)->weaponMesh->activeSelf());
  tap("Zoom");
  EXPECT_FALSE(scope->activeSelf());
  // The rig never sets a field of view, so 60 is the ordinary view that the zoom has to restore.
  EXPECT_FLOAT_EQ(view->fieldOfView, 60);
  EXPECT_TRUE(slot(kSniper)->weaponMesh->activeSelf());
}

TEST_F(KitWeaponsTest, SwitchingAwayEndsTheZoom) {
  auto* view = camera->getComponent<eng::Camera>();
  run(0.1f);
  select(kSniper);
  tap("Zoom");
  // No second Zoom tap: putting the sniper rifle away has to hide the scope and restore the view
  // by itself.
  select(kPistol);
  EXPECT_FALSE(inventory->zoomed());
  EXPECT_FALSE(scope->activeSelf());
  EXPECT_FLOAT_EQ(view->fieldOfView, 60);
}

// The pistol is in hand from SetUp and isn't marked as a sniper, so the button must change
// nothing.
TEST_F(KitWeaponsTest, OnlyASniperZooms) {
  run(0.1f);
  tap("Zoom");
  EXPECT_FALSE(inventory->zoomed());
  EXPECT_FALSE(scope->activeSelf());
  EXPECT_FLOAT_EQ(camera->getComponent<eng::Camera>()->fieldOfView, 60);
}

// --- pickups ---

struct AmmoCase {
  const char* name;
  int ammo, max, ownAmount;
  // Empty means that no hook is installed and the pickup's own amount counts.
  std::optional<int> hookAmount;
  int expectAmmo;
};

class KitWeaponsAmmoPickup : public KitWeaponsTest,
                             public ::testing::WithParamInterface<AmmoCase> {};

// The rifle stays unowned throughout, so rounds are added even for a weapon the player lacks. The
// pickup also disappears when nothing could be added, as in the case that starts at the maximum.
TEST_P(KitWeaponsAmmoPickup, AddsUpToTheMaximumAndIsRemoved) {
  const AmmoCase& c = GetParam();
  slot(kRifle)->ammo = c.ammo;
  slot(kRifle)->maxAmmo = c.max;
  // The arguments the kit passes to the hook; the later check wants a single call with the
  // weapon's number and the pickup's own amount.
  std::vector<std::pair<int, int>> asked;
  if (c.hookAmount)
    kit::hooks().ammoPickupAmount = [&](int number, int own) {
      asked.emplace_back(number, own);
      return *c.hookAmount;
    };
  eng::GameObject* pickup = world.createObject("Ammo");
  auto* item = pickup->addComponent<kit::AmmoPickupItem>();
  item->weaponNumber = kRifle;
  item->amount = c.ownAmount;
  run(0.1f);
  item->PickUpItem();
  EXPECT_EQ(slot(kRifle)->ammo, c.expectAmmo);
  if (c.hookAmount) {
    EXPECT_THAT(asked, ElementsAre(std::pair(kRifle, c.ownAmount)));
  }
  // The ammo counts at once, but the pickup's object is looked for only after the world has run
  // again.
  run(0.02f);
  EXPECT_EQ(world.findByPath("/Ammo"), nullptr);
}

// Plain sums are capped: 40 + 30 gives 70, while 80 + 30 would be 110 and stops at 100. A hook's
// amount takes the place of the 30 before the cap: 40 + 5 gives 45, and 80 + 50 stops at 100.
INSTANTIATE_TEST_SUITE_P(
    Amounts, KitWeaponsAmmoPickup,
    ::testing::Values(AmmoCase{"BelowTheMaximum", 40, 100, 30, std::nullopt, 70},
                      AmmoCase{"CappedAtTheMaximum", 80, 100, 30, std::nullopt, 100},
                      AmmoCase{"AtTheMaximum", 100, 100, 30, std::nullopt, 100},
                      AmmoCase{"HookAmountReplacesItsOwn", 40, 100, 30, 5, 45},
                      AmmoCase{"HookAmountCappedToo", 80, 100, 30, 50, 100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitWeaponsTest, WeaponPickupGivesAndSelectsTheWeapon) {
  eng::GameObject* pickup = world.createObject("RiflePickup");
  auto* item = pickup->addComponent<kit::WeaponPickupItem>();
  item->weaponNumber = kRifle;
  run(0.1f);
  item->PickUpItem();
  EXPECT_TRUE(slot(kRifle)->owned);
  // The reserve goes from 60 to 90, below its maximum of 120. Ownership and rounds are there at
  // once, while the weapon comes to hand only after the switch.
  EXPECT_EQ(slot(kRifle)->ammo, 90);  // one magazine's worth added
  run(inventory->holsterTime + inventory->drawTime + 0.04f);
  EXPECT_EQ(inventory->currentWeapon, kRifle);
  EXPECT_EQ(world.findByPath("/RiflePickup"), nullptr);
}

// Once the hook is set the kit just reports the pickup, once, and leaves giving the weapon to the
// game. The 0.7 s run would be long enough for a switch to show.
TEST_F(KitWeaponsTest, WeaponPickupHookReplacesTheKitCollection) {
  eng::GameObject* pickup = world.createObject("RiflePickup");
  auto* item = pickup->addComponent<kit::WeaponPickupItem>();
  item->weaponNumber = kRifle;
  std::vector<kit::WeaponPickupItem*> collected;
  kit::hooks().weaponPickupCollected = [&](kit::WeaponPickupItem& p) { collected.push_back(&p); };
  run(0.1f);
  item->PickUpItem();
  run(0.7f);
  EXPECT_THAT(collected, ElementsAre(item));
  EXPECT_FALSE(slot(kRifle)->owned);
  EXPECT_EQ(inventory->currentWeapon, kPistol);
}

// --- the weapons prefab and the bot's `shoot` ---

// A scene of the kit's weapons prefab (scenes/kit/Weapons.json) on a bare player rig, with a
// soldier of two hit zones 5 m ahead and a crate to the side.
struct ShootCommandTest : kit_test::KitTest {
  // The process id keeps test processes that run at the same time out of each other's directory.
  std::filesystem::path scenes =
      std::filesystem::temp_directory_path() / ("fps-shoot-test-" + std::to_string(::getpid()));
  // Declared before session because members are constructed in order and the session takes this
  // stream in its constructor.
  std::ostringstream err;
  app::Session session{world, app::ConsoleOptions{}, err};

  void SetUp() override {
    KitTest::SetUp();
    namespace fs = std::filesystem;
    // The directory must exist first, so that the prefab is copied into it under its own name and
    // the scene's include path finds it.
    fs::create_directories(scenes / "kit");
    fs::copy(fs::path(FPS_SOURCE_SCENES) / "kit" / "Weapons.json", scenes / "kit");
    fs::copy(fs::path(FPS_SOURCE_SCENES) / "templates", scenes / "templates");
    // The stream is a temporary, so the file is closed at the end of this statement, before the
    // scene is loaded. Head and chest boxes span heights 1.55 to 1.85 and 0.9 to 1.5, a gap that
    // keeps a shot at the centre of one off the other.
    std::ofstream(scenes / "Range.json") << R"({"objects": [
      {"name": "Floor", "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
      {"name": "Player", "tag": "Player", "layer": 8,
       "components": [{"type": "FirstPersonPlayer"}, {"type": "PlayerInput"},
                      {"type": "CapsuleCollider", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}],
       "children": [
         {"name": "FPSCamera", "tag": "MainCamera", "layer": 8, "position": [0, 1.6, 0],
          "components": [{"type": "Camera"}, {"type": "LookController"}],
          "children": [{"include": "kit/Weapons.json"}]}]},
      {"name": "Soldier", "layer": 9, "position": [1, 0, 5], "children": [
        {"name": "Head", "layer": 10, "position": [0, 1.7, 0],
         "components": [{"type": "BoxCollider", "size": [0.3, 0.3, 0.3]},
                        {"type": "HitZone", "zone": "head"}]},
        {"name": "Chest", "layer": 10, "position": [0, 1.2, 0],
         "components": [{"type": "BoxCollider", "size": [0.5, 0.6, 0.3]},
                        {"type": "HitZone", "zone": "chest"}]}]},
      {"name": "Crate", "position": [-3, 0.5, 4], "components": [{"type": "BoxCollider"}]},
      {"name": "Sky", "position": [0, 30, 5]}
    ]})";
    eng::SceneFiles::of(world).setDirectory(scenes);
    std::string error;
    // A fatal failure here makes the test framework skip the test body, which relies on the loaded
    // inventory.
    ASSERT_TRUE(world.scenes().load("Range", &error)) << error;
    world.step(1.0f / 60);
  }
  void TearDown() override {
    std::filesystem::remove_all(scenes);
    KitTest::TearDown();
  }

  // Goes through the console's own word splitting and command table, and relies on shoot being the
  // first entry there.
  app::Output shoot(const std::string& target) {
    const std::vector<app::Word> words = app::splitWords(target);
    return app::shootCommands()[0].run(session, words);
  }
  // Searches the world on every call and dereferences the result directly, so the scene must have
  // been loaded.
  kit::WeaponInventory& inventory() { return *world.findObjectOfType<kit::WeaponInventory>(); }
};

// The prefab numbers its nine weapons 0 to 8, with weapon 1 in hand and the grenade thrower at 8.
// This is also where errors from loading the scene or its templates show up.
TEST_F(ShootCommandTest, PrefabStartsWithTheTutorialWeaponInHand) {
  EXPECT_THAT(errors(), IsEmpty());
  EXPECT_EQ(inventory().weaponOrder.size(), 9u);
  EXPECT_EQ(inventory().currentWeapon, 1);
  EXPECT_TRUE(inventory().currentSlot()->gameObject().activeSelf());
  EXPECT_NE(inventory().slotAt(8)->getComponent<kit::GrenadeThrower>(), nullptr);
}

struct ShootCase {
  const char* target;
  const char* expect;
};

class ShootCommandAims : public ShootCommandTest,
                         public ::testing::WithParamInterface<ShootCase> {};

// The camera starts facing none of these targets, so the command has to turn it first. The
// magazine drops from 12 to 11 even for the miss, since a shot into the sky still uses a round.
TEST_P(ShootCommandAims, AimsAtTheTargetAndPrintsWhatWasHit) {
  EXPECT_EQ(shoot(GetParam().target), GetParam().expect);
  EXPECT_EQ(inventory().currentSlot()->bulletsLeft, 11);
}

// A zone follows the path when the collider has one. The sky object has a position to aim at but
// no collider, so the shot finds nothing.
INSTANTIATE_TEST_SUITE_P(Targets, ShootCommandAims,
                         ::testing::Values(ShootCase{"/Soldier/Head", "hit /Soldier/Head head"},
                                           ShootCase{"/Soldier/Chest", "hit /Soldier/Chest chest"},
                                           ShootCase{"/Crate", "hit /Crate"},
                                           ShootCase{"/Sky", "miss"}));

TEST_F(ShootCommandTest, SaysWhyTheWeaponDidNotFire) {
  kit::WeaponSlot& pistol = *inventory().currentSlot();
  // Both counts are emptied, so a reload has nothing to supply and the refusal must report a
  // magazine and reserve of 0.
  pistol.bulletsLeft = 0;
  pistol.ammo = 0;
  try {
    shoot("/Crate");
    // Reached only if the command returns normally; without this the test would pass when no error
    // is thrown.
    ADD_FAILURE() << "shoot did not fail";
  } catch (const app::ConsoleError& e) {
    EXPECT_THAT(e.what(), HasSubstr("did not fire"));
    EXPECT_THAT(e.what(), HasSubstr("rounds in the magazine 0, reserve 0"));
  }
}

}  // namespace
