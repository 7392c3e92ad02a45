// The hunting bot on the arena, with a stand-in for the game's damage: a soldier struck for 100 hit
// points leaves the enemy registry and its object goes inactive, as a death does. The bot only
// plays; the tests set up its weapons.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/console/console.h"
#include "platform/kit/common/hooks.h"
#include "platform/kit/enemies/enemy_ai.h"
#include "platform/kit/enemies/enemy_registry.h"
#include "platform/kit/enemies/living_enemies.h"
#include "platform/physics/collider.h"
#include "platform/runtime/log.h"
#include "platform/runtime/world.h"
#include "platform/scene/scene_files.h"

namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr const char* kPistol = "/Player/FPSCamera/WeaponsRoot/TutorialPistol:WeaponSlot";
constexpr const char* kCrate = "/Arena/Cover/Crate1";

// A kind of enemy the kit does not know, as the game's drones will be: the crate, from crateFrom
// (game time) until it has taken 100 hit points. With a crateDelay the crate comes that many
// seconds after the last soldier falls, as a spawner's next soldier would.
double crateFrom = INFINITY;
double crateDelay = -1;
bool crateDown = false;

// The arena loaded in a world of its own, with the stand-in damage installed while it lasts.
struct HuntArena {
  eng::World world;
  std::ostringstream out, err;
  app::Console console{world, app::ConsoleOptions{}, out, err};
  std::function<void(const kit::WeaponHit&)> gameHook = kit::hooks().playerWeaponHit;
  std::map<eng::GameObject*, float> damage;

  HuntArena() {
    kit::hooks().playerWeaponHit = [this](const kit::WeaponHit& hit) {
      eng::GameObject& struck = hit.collider->gameObject();
      if (struck.path() == kCrate) {
        crateDown = crateDown || (damage[&struck] += hit.damage) >= 100;
        return;
      }
      auto* ai = struck.getComponentInParent<kit::EnemyAI>();
      if (!ai || (damage[&ai->gameObject()] += hit.damage) < 100) return;
      world.service<kit::EnemyRegistry>().Unregister(*ai);
      ai->gameObject().setActive(false);
      if (crateDelay >= 0 && world.service<kit::EnemyRegistry>().live().empty())
        crateFrom = world.time.gameTime + crateDelay;
    };
    kit::addEnemyKind({"crate", [](eng::World& w, std::vector<eng::GameObject*>& into) {
                         eng::GameObject* crate = w.findByPath(kCrate);
                         if (crate && w.time.gameTime >= crateFrom && !crateDown)
                           into.push_back(crate);
                       }});
    eng::SceneFiles::of(world).setDirectory(FPS_SOURCE_SCENES);
    run("load Arena");
    eng::Log::drain();
  }
  ~HuntArena() {
    kit::hooks().playerWeaponHit = gameHook;
    crateFrom = INFINITY;
    crateDelay = -1;
    crateDown = false;
  }

  std::string run(const std::string& line) { return console.execute(line).value_or(""); }
  std::vector<std::string> hunt(const std::string& line) {
    std::vector<std::string> lines;
    std::istringstream in(run(line));
    for (std::string text; std::getline(in, text);) lines.push_back(text);
    return lines;
  }
};

struct HuntTest : ::testing::Test {
  HuntArena arena;
  eng::World& world = arena.world;
  std::string run(const std::string& line) { return arena.run(line); }
  std::vector<std::string> hunt(const std::string& line) { return arena.hunt(line); }
};

TEST_F(HuntTest, ClearsTheArenaWithALinePerKillAndRepeatsExactly) {
  const std::vector<std::string> lines = hunt("hunt 60");
  EXPECT_THAT(lines, ElementsAre(StartsWith("killed /Arena/Soldier2 at "),
                                 StartsWith("killed /Arena/Soldier1 at "),
                                 HasSubstr(": no enemy left; 2 killed, 0 left, ")));
  EXPECT_TRUE(kit::livingEnemies(world).empty());

  HuntArena again;
  EXPECT_EQ(again.hunt("hunt 60"), lines);
}

// Three rounds in the magazine: it reloads in the fight. Then the pistol runs dry and it draws the
// next weapon with rounds.
TEST_F(HuntTest, ReloadsAndSwitchesWeaponsWhenEmpty) {
  run(fmt::format("set {}.bulletsLeft 3", kPistol));
  run(fmt::format("set {}.ammo 4", kPistol));
  EXPECT_THAT(hunt("hunt 60").back(), HasSubstr("no enemy left; 2 killed"));
  EXPECT_EQ(run(fmt::format("get {}.ammo", kPistol)), "0");
  EXPECT_EQ(run(fmt::format("get {}.bulletsLeft", kPistol)), "0");
  EXPECT_EQ(run("get @WeaponInventory.currentWeapon"), "2");
}

// With every firearm empty it fetches the pistol's ammunition lying across the arena first; with
// none left anywhere it gives up.
TEST_F(HuntTest, FetchesAmmunitionAndStopsWithoutAny) {
  for (const char* weapon : {"TutorialPistol", "Pistol"})
    for (const char* field : {"bulletsLeft", "ammo"})
      run(fmt::format("set /Player/FPSCamera/WeaponsRoot/{}:WeaponSlot.{} 0", weapon, field));
  EXPECT_THAT(hunt("hunt 90").back(), HasSubstr("no enemy left; 2 killed"));
  EXPECT_EQ(run("find AmmoPickupItem").find("/Arena/Pickups/PistolAmmo"), std::string::npos);

  run("load Arena");
  for (const char* weapon : {"TutorialPistol", "Pistol"})
    for (const char* field : {"bulletsLeft", "ammo"})
      run(fmt::format("set /Player/FPSCamera/WeaponsRoot/{}:WeaponSlot.{} 0", weapon, field));
  run("deactivate /Arena/Pickups/PistolAmmo");
  EXPECT_THAT(hunt("hunt 60").back(), HasSubstr("out of ammunition; 0 killed, 2 left"));
}

// An enemy of a kind added by the game, without hit zones: the bot aims at its collider.
TEST_F(HuntTest, HuntsEveryKindTheQueryKnows) {
  crateFrom = 0;
  const std::vector<std::string> lines = hunt("hunt 60");
  EXPECT_THAT(lines, ::testing::Contains(StartsWith("killed /Arena/Cover/Crate1 at ")));
  EXPECT_THAT(lines.back(), HasSubstr("no enemy left; 3 killed"));
}

// With no enemy left it looks on for 3 s: one that comes within them is hunted too.
TEST_F(HuntTest, WaitsABitForTheNextEnemy) {
  crateDelay = 2.5;
  EXPECT_THAT(hunt("hunt 60"), ElementsAre(StartsWith("killed /Arena/Soldier2 at "),
                                           StartsWith("killed /Arena/Soldier1 at "),
                                           StartsWith("killed /Arena/Cover/Crate1 at "),
                                           HasSubstr("no enemy left; 3 killed")));
  HuntArena later;
  crateDelay = 3.5;
  EXPECT_THAT(later.hunt("hunt 60").back(), HasSubstr("no enemy left; 2 killed"));
}

TEST_F(HuntTest, StopsWhenTimeIsUp) {
  EXPECT_THAT(hunt("hunt 0.5"), ElementsAre(StartsWith("hunt over after 0.50 s: time up; ")));
}

TEST(LivingEnemies, ListsEachActiveEnemyOnceSoldiersFirst) {
  eng::World world;
  eng::SceneFiles::of(world).setDirectory(FPS_SOURCE_SCENES);
  ASSERT_TRUE(world.scenes().load("Arena"));
  eng::GameObject* first = world.findByPath("/Arena/Soldier1");
  eng::GameObject* second = world.findByPath("/Arena/Soldier2");
  kit::addEnemyKind({"twice", [&](eng::World& w, std::vector<eng::GameObject*>& into) {
                       if (&w == &world) into.insert(into.end(), {second, first});
                     }});
  EXPECT_THAT(kit::livingEnemies(world), ElementsAre(first, second));
  second->setActive(false);
  EXPECT_THAT(kit::livingEnemies(world), ElementsAre(first));
  kit::addEnemyKind({"twice", [](eng::World&, std::vector<eng::GameObject*>&) {}});
}

}  // namespace
