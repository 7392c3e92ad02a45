// The enemy side of the first-person kit: patrols, sight, hunting round walls, attacking, the
// registry, the spawner and body removal, on soldiers built directly in a world with a floor.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit_enemy_support.h"
#include "platform/kit/enemies/body_remover.h"
#include "platform/kit/enemies/enemy_registry.h"
#include "platform/kit/enemies/kit_enemy_spawner.h"
#include "platform/kit/enemies/waypoint_route.h"
#include "platform/kit/weapons/stuck_arrow.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_files.h"

namespace {

using kit::EnemyState;
using kit_enemy_test::EnemyWorldTest;
using ::testing::ElementsAre;

// ---- Patrol

struct KitPatrolTest : EnemyWorldTest {
  kit::WaypointRoute* route = nullptr;
  std::vector<glm::vec3> points{{0, 0, 0}, {6, 0, 0}, {6, 0, 6}};

  void SetUp() override {
    EnemyWorldTest::SetUp();
    eng::GameObject* r = world.createObject("Route");
    route = r->addComponent<kit::WaypointRoute>();
    for (size_t i = 0; i < points.size(); ++i) {
      eng::GameObject* w = world.createObject("Waypoint" + std::to_string(i), r);
      w->transform().localPosition = points[i];
      route->waypoints.emplace_back(w);
    }
  }
};

// Each waypoint is left only once the soldier has been there (and, standing watch, has waited),
// and the next one is always the following one on the route.
TEST_F(KitPatrolTest, SoldiersWalkTheirRouteInOrderAndStandWatch) {
  kit::EnemyAI* ai = makeSoldier("Soldier", {0, 0, -1});
  ai->route = route;
  ai->standWatch = true;
  ai->waypointWaitTime = 1;
  std::vector<int> left;  // the waypoints it left, in order
  int heading = ai->currentWaypoint;
  double stillSince = 0;
  glm::vec3 last = feet(ai);
  runUntil(40, [&] {
    const glm::vec3 now = feet(ai);
    if (flatDistance(now, last) > 1e-3f) stillSince = world.time.gameTime;
    last = now;
    if (ai->currentWaypoint != heading) {
      EXPECT_EQ(ai->currentWaypoint, (heading + 1) % 3);
      EXPECT_LT(flatDistance(now, points[heading]), 0.5f) << "left waypoint " << heading;
      EXPECT_GE(world.time.gameTime - stillSince, 0.95) << "did not watch at " << heading;
      left.push_back(heading);
      heading = ai->currentWaypoint;
    }
    return left.size() == 4;
  });
  EXPECT_EQ(ai->state, EnemyState::Patrol);
  EXPECT_THAT(left, ElementsAre(0, 1, 2, 0));
}

// ---- Sight

struct SightCase {
  const char* name;
  glm::vec3 playerFeet;
  bool wallBetween;
  bool spotted;
};

struct KitSightTest : EnemyWorldTest, ::testing::WithParamInterface<SightCase> {};

// The soldier stands at the origin facing +Z: 20 m of sight, 120° of view.
TEST_P(KitSightTest, SoldiersSpotThePlayerOnlyInViewInRangeAndInTheOpen) {
  const SightCase c = GetParam();
  if (c.wallBetween) box("Wall", {0, 1.5f, 5}, {6, 3, 0.5f});
  kit::FirstPersonPlayer* player = makePlayer(c.playerFeet);
  kit::EnemyAI* ai = makeSoldier("Soldier", {0, 0, 0});
  ai->sightRange = 20;
  ai->fieldOfView = 120;
  run(0.5f);
  EXPECT_EQ(ai->target.get() == &player->gameObject(), c.spotted);
  EXPECT_EQ(ai->state == EnemyState::Idle, !c.spotted);
}

INSTANTIATE_TEST_SUITE_P(Cases, KitSightTest,
                         ::testing::Values(SightCase{"InFront", {0, 0, 10}, false, true},
                                           SightCase{"InFrontAndAbove", {2, 2, 12}, false, true},
                                           SightCase{"OutOfRange", {0, 0, 25}, false, false},
                                           SightCase{"Behind", {0, 0, -6}, false, false},
                                           SightCase{"BesideOutOfView", {8, 0, 1}, false, false},
                                           SightCase{"BehindAWall", {0, 0, 10}, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EnemyWorldTest, PlayerIsBehindTellsTheRearFromTheFront) {
  kit::FirstPersonPlayer* player = makePlayer({0, 0, -5});
  kit::EnemyAI* ai = makeSoldier("Soldier", {0, 0, 0});
  ai->sightRange = 0;  // keeps it from turning to him
  run(0.1f);
  EXPECT_TRUE(ai->playerIsBehind);
  player->transform().setPosition({4, 0, 0.5f});  // beside and a little ahead
  run(0.1f);
  EXPECT_FALSE(ai->playerIsBehind);
}

// ---- Hunting and attacking

// A wall 12 m wide between them: the soldier, hunting the player, goes round an end of it and only
// hurts him once it has a clear line past the wall.
TEST_F(EnemyWorldTest, SoldiersHuntThePlayerRoundAWallNeverThroughIt) {
  box("Wall", {0, 1.5f, 0}, {12, 3, 0.5f});
  kit::FirstPersonPlayer* player = makePlayer({0, 0, 7});
  kit::EnemyAI* ai = makeSoldier("Soldier", {0, 0, -7});
  ai->huntPlayer = true;
  ai->attackRange = 15;  // he is within range from the start: only the wall is in the way
  glm::vec3 previous = feet(ai);
  bool crossedAtAnEnd = false;
  const bool hurt = runUntil(20, [&] {
    const glm::vec3 now = feet(ai);
    if ((previous.z < 0) != (now.z < 0)) {
      EXPECT_GT(std::abs(now.x), 6.0f) << "crossed the wall's line at x " << now.x;
      crossedAtAnEnd = true;
    }
    previous = now;
    if (player->hitPoints < 100) {
      EXPECT_TRUE(crossedAtAnEnd || std::abs(now.x) > 6.25f)
          << "hit the player from behind the wall at " << now.x << ", " << now.z;
      return true;
    }
    return false;
  });
  EXPECT_TRUE(hurt);
  EXPECT_EQ(ai->state, EnemyState::Attack);
}

struct AttackCase {
  float hitChance;
  bool hurts;
};

struct KitAttackTest : EnemyWorldTest, ::testing::WithParamInterface<AttackCase> {};

// The soldier runs at the player from 25 m, stops at its attack range and fires; what the shots do
// follows the hit chance.
TEST_P(KitAttackTest, SoldiersStopAtRangeAndFireWithTheirHitChance) {
  kit::FirstPersonPlayer* player = makePlayer({0, 0, 25});
  kit::EnemyAI* ai = makeSoldier("Soldier", {0, 0, 0});
  ai->huntPlayer = true;
  ai->attackRange = 10;
  kit::EnemyAttack* gun = ai->attack.get();
  gun->hitChance = GetParam().hitChance;
  gun->damage = 5;
  gun->fireRate = 2;
  ASSERT_TRUE(runUntil(10, [&] { return ai->state == EnemyState::Attack; }));
  const glm::vec3 stoppedAt = feet(ai);
  const float distance = flatDistance(stoppedAt, feet(player));
  EXPECT_LE(distance, 10.1f);
  EXPECT_GE(distance, 8.5f);
  run(3);
  EXPECT_LT(flatDistance(feet(ai), stoppedAt), 0.05f) << "moved while attacking";
  EXPECT_GE(gun->shotsFired(), 5);
  if (GetParam().hurts) {
    EXPECT_LE(player->hitPoints, 100 - 5 * 5);
  } else {
    EXPECT_EQ(player->hitPoints, 100);
  }
}

INSTANTIATE_TEST_SUITE_P(HitChances, KitAttackTest,
                         ::testing::Values(AttackCase{1, true}, AttackCase{0, false}));

TEST_F(EnemyWorldTest, ASoldierGivesUpADeadPlayer) {
  kit::FirstPersonPlayer* player = makePlayer({0, 0, 6});
  kit::EnemyAI* ai = makeSoldier("Soldier", {0, 0, 0});
  ASSERT_TRUE(runUntil(1, [&] { return ai->state == EnemyState::Attack; }));
  kit::hooks().playerDeath = [](kit::FirstPersonPlayer&) {};
  player->DamagePlayer(1000, {}, false);
  const int shots = ai->attack->shotsFired();
  run(0.5f);
  EXPECT_FALSE(ai->target);
  EXPECT_EQ(ai->state, EnemyState::Idle);
  EXPECT_EQ(ai->attack->shotsFired(), shots);
}

// A soldier firing at another soldier hands each hit to the game's hook, with the struck
// collider, the shooter and its gun's damage (the player is far off and unhurt).
TEST_F(EnemyWorldTest, ShotsOnAnotherSoldierReachTheGamesHook) {
  kit::FirstPersonPlayer* player = makePlayer({30, 0, 30});
  kit::EnemyAI* shooter = makeSoldier("Shooter", {0, 0, 0});
  kit::EnemyAI* struck = makeSoldier("Struck", {0, 0, 8}, 180);
  struck->sightRange = 0;
  shooter->attack->damage = 7;
  std::vector<kit::EnemyShotHit> hits;
  kit::hooks().enemyShotHit = [&](const kit::EnemyShotHit& hit) { hits.push_back(hit); };
  shooter->target = &struck->gameObject();
  shooter->targetAI = struck;
  shooter->targetEyeHeight = 0.35f;  // the chest
  ASSERT_TRUE(runUntil(3, [&] { return !hits.empty(); }));
  const kit::EnemyShotHit& hit = hits.front();
  EXPECT_EQ(hit.collider->gameObject().path(), "/Struck/chest");
  EXPECT_EQ(hit.shooter, &shooter->gameObject());
  EXPECT_EQ(hit.damage, 7);
  EXPECT_GT(hit.direction.z, 0.99f);  // towards it, a little downwards to the chest
  EXPECT_EQ(player->hitPoints, 100);
}

// ---- Registry, spawner, bodies

TEST_F(EnemyWorldTest, UnregisteredAndDestroyedSoldiersLeaveTheLiveList) {
  kit::EnemyAI* a = makeSoldier("A", {-3, 0, 0});
  kit::EnemyAI* b = makeSoldier("B", {3, 0, 0});
  kit::EnemyRegistry& registry = world.service<kit::EnemyRegistry>();
  EXPECT_THAT(registry.live(), ElementsAre(a, b));
  registry.Unregister(*a);
  EXPECT_THAT(registry.live(), ElementsAre(b));
  world.destroy(&b->gameObject());
  run(kit_test::kFrame);
  EXPECT_TRUE(registry.live().empty());
}

// With the real Soldier template: at most maxAlive at once, totalCount in all; a soldier the game
// unregisters (a death) frees its place.
TEST_F(EnemyWorldTest, TheSpawnerKeepsToItsCountsAndFreesThePlacesOfTheDead) {
  eng::SceneFiles::of(world).setDirectory(FPS_SOURCE_SCENES);
  makePlayer({0, 0, 18});
  auto* spawner = world.createObject("Spawner")->addComponent<kit::KitEnemySpawner>();
  spawner->soldierTemplates = {{"Soldier"}};
  for (float x : {-2.0f, 2.0f}) {
    eng::GameObject* point = world.createObject("SpawnPoint");
    point->transform().localPosition = {x, 0.1f, -18};
    spawner->spawnPoints.emplace_back(point);
  }
  spawner->maxAlive = 2;
  spawner->totalCount = 3;
  spawner->spawnInterval = 0.5f;
  spawner->huntPlayer = true;
  run(3);
  ASSERT_EQ(spawner->aliveCount(), 2);
  EXPECT_EQ(spawner->spawnedCount, 2);
  kit::EnemyAI* first = spawner->alive[0].get();
  EXPECT_TRUE(first->spawned);
  EXPECT_EQ(first->kitSpawner.get(), spawner);
  EXPECT_EQ(first->state, EnemyState::Hunt);
  spawner->UnregisterSpawned(first);
  run(3);
  EXPECT_EQ(spawner->spawnedCount, 3);
  EXPECT_EQ(spawner->aliveCount(), 2);
  EXPECT_TRUE(errors().empty());
}

// The remover counts from its first enabling, with the stay time it has when the time comes; an
// arrow stuck in the body falls off as the body goes.
TEST_F(EnemyWorldTest, TheBodyGoesStayTimeAfterTheRemoverIsEnabled) {
  eng::GameObject* bodyObject = nullptr;
  eng::GameObject* arrowObject = nullptr;
  kit::BodyRemover* remover = nullptr;
  kit::StuckArrow* arrow = nullptr;
  {
    eng::World::Construction hold(world);  // the remover starts disabled, as in the template
    bodyObject = world.createObject("Body");
    remover = bodyObject->addComponent<kit::BodyRemover>();
    remover->setEnabled(false);
    arrowObject = world.createObject("Arrow", bodyObject);
    arrowObject->transform().localPosition = {0, 1, 0};
    auto* collider = arrowObject->addComponent<eng::BoxCollider>();
    collider->size = {0.05f, 0.05f, 0.6f};
    collider->isTrigger = true;
    arrowObject->addComponent<eng::Rigidbody>()->isKinematic = true;
    arrow = arrowObject->addComponent<kit::StuckArrow>();
  }
  eng::Ref<eng::GameObject> body = bodyObject, arrowRef = arrowObject;
  run(5);
  ASSERT_TRUE(body);  // disabled: it stays
  remover->setEnabled(true);
  remover->stayTime = 3;
  run(2.9f);
  ASSERT_TRUE(body);
  EXPECT_FALSE(arrow->falling);
  run(0.2f);
  EXPECT_FALSE(body);
  ASSERT_TRUE(arrowRef);
  EXPECT_TRUE(arrow->falling);
  EXPECT_EQ(arrowObject->parent(), nullptr);
  EXPECT_FALSE(arrowObject->getComponent<eng::Rigidbody>()->isKinematic);
  EXPECT_FALSE(arrowObject->getComponent<eng::BoxCollider>()->isTrigger);
}

}  // namespace
