// The soldiers' navigation: which ground the grid lets them climb onto, and doors (obstacles) that
// close and open the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit_enemy_support.h"
#include "platform/kit/navigation/nav_obstacle.h"
#include "platform/kit/navigation/navigation_grid.h"
#include "platform/physics/rigidbody.h"

namespace {

using kit::EnemyState;
using kit_enemy_test::EnemyWorldTest;

float pathLength(glm::vec3 from, const std::vector<glm::vec3>& corners) {
  float length = 0;
  for (const glm::vec3& c : corners) {
    length += EnemyWorldTest::flatDistance(from, c);
    from = c;
  }
  return length;
}

// ---- Climbing

struct Block {
  float startX, endX, top;  // metres; 3 m deep across z = 0
};

struct ClimbCase {
  const char* name;
  std::vector<Block> blocks;
  float goalX;
  bool reachable;
};

struct KitClimbTest : EnemyWorldTest, ::testing::WithParamInterface<ClimbCase> {};

// From the floor to the top of the last block: steps up to a body's step height and stairs are
// walkable, a crate's side is not. Where the grid says yes, a soldier gets there.
TEST_P(KitClimbTest, PathsClimbOnlyWhatACharacterBodyCan) {
  const ClimbCase& c = GetParam();
  for (const Block& b : c.blocks)
    box("Block", {(b.startX + b.endX) / 2, b.top / 2, 0}, {b.endX - b.startX, b.top, 3});
  const float top = c.blocks.back().top;
  const glm::vec3 from(-4, 0, 0), goal(c.goalX, top, 0);
  std::vector<glm::vec3> corners;
  EXPECT_EQ(world.service<kit::NavigationGrid>().findPath(from, goal, corners), c.reachable);
  if (!c.reachable) return;
  kit::EnemyAI* ai = makeSoldier("Soldier", from);
  ai->MoveTo(goal, false);
  EXPECT_TRUE(runUntil(15, [&] { return ai->state == EnemyState::Idle; }));
  EXPECT_LT(flatDistance(feet(ai), goal), 0.5f);
  EXPECT_NEAR(feet(ai).y, top, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, KitClimbTest,
                         ::testing::Values(ClimbCase{"LowStep", {{0, 4, 0.25f}}, 2, true},
                                           ClimbCase{"Crate", {{0, 4, 0.6f}}, 2, false},
                                           ClimbCase{"Stairs",
                                                     {{0, 0.4f, 0.2f},
                                                      {0.4f, 0.8f, 0.4f},
                                                      {0.8f, 1.2f, 0.6f},
                                                      {1.2f, 1.6f, 0.8f},
                                                      {1.6f, 5, 1}},
                                                     3.5f,
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Doors

// A wall across the whole floor with a 2 m doorway at x = 0, closed by a door's obstacle.
struct KitDoorTest : EnemyWorldTest {
  kit::NavObstacle* door = nullptr;
  const glm::vec3 near{0, 0, -5}, far{0, 0, 5};

  void SetUp() override {
    EnemyWorldTest::SetUp();
    box("WallLeft", {-10.5f, 1.5f, 0}, {19, 3, 0.5f});
    box("WallRight", {10.5f, 1.5f, 0}, {19, 3, 0.5f});
    eng::GameObject* d = world.createObject("Door");
    d->transform().localPosition = {0, 1.5f, 0};
    door = d->addComponent<kit::NavObstacle>();
    door->size = {2, 3, 0.2f};
  }
};

TEST_F(KitDoorTest, AnEnabledObstacleClosesTheWayAndADisabledOneOpensIt) {
  kit::NavigationGrid& grid = world.service<kit::NavigationGrid>();
  std::vector<glm::vec3> corners;
  EXPECT_FALSE(grid.findPath(near, far, corners));
  door->setEnabled(false);
  EXPECT_TRUE(grid.findPath(near, far, corners));
  EXPECT_NEAR(pathLength(near, corners), 10, 0.1f);
  door->setEnabled(true);
  EXPECT_FALSE(grid.findPath(near, far, corners));
}

// A soldier sent through the closed door waits at it, and walks on once it opens.
TEST_F(KitDoorTest, ASoldierGoesThroughOnceTheDoorOpens) {
  kit::EnemyAI* ai = makeSoldier("Soldier", near);
  ai->MoveTo(far, true);
  run(4);
  EXPECT_LT(feet(ai).z, 0);
  EXPECT_LT(flatDistance(feet(ai), {0, 0, 0}), 2);  // as near as it gets
  door->setEnabled(false);
  EXPECT_TRUE(runUntil(5, [&] { return flatDistance(feet(ai), far) < 0.4f; }));
}

// ---- Baking

// A yard holding what the bake must look past (a crate on a rigid body, a door's own collider
// under its obstacle), a ramp, stairs, and boxes whose tops lie level with each other.
struct KitBakeTest : EnemyWorldTest {
  void SetUp() override {
    EnemyWorldTest::SetUp();
    box("Crate", {3, 0.5f, 3}, glm::vec3(1))->addComponent<eng::Rigidbody>();
    eng::GameObject* door = world.createObject("Door");
    door->transform().localPosition = {-5, 1.5f, 0};
    door->addComponent<kit::NavObstacle>()->size = {2, 3, 0.2f};
    box("Leaf", {0, 0, 0}, {2, 3, 0.2f}, kit::layers::Default, door);
    box("Ramp", {6, 0, -6}, {3, 1, 6})->transform().localRotation =
        glm::angleAxis(glm::radians(20.0f), glm::vec3(1, 0, 0));
    for (int step = 0; step < 4; ++step)
      box("Step", {-8 + 0.4f * step, 0.1f + 0.1f * step, -8}, {0.4f, 0.2f + 0.2f * step, 3});
    box("Slab", {8, 0.25f, 8}, {4, 0.5f, 4});
    box("SlabTurned", {9, 0.25f, 9}, {4, 0.5f, 4})->transform().localRotation =
        glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  }
};

// However many threads bake the grid, it is the one the world's own queries baked, cell by cell,
// before the bake went by tiles (that bake's digest).
TEST_F(KitBakeTest, AnyNumberOfThreadsBakesThePlainBakesGrid) {
  kit::NavigationGrid& grid = world.service<kit::NavigationGrid>();
  for (int threads : {1, 3}) {
    grid.settings.bakeThreads = threads;
    grid.invalidate();
    EXPECT_EQ(grid.bakeDigest(), 1389368875443296065u) << threads << " threads";
  }
}

// ---- Keeping apart

struct CrowdCase {
  const char* name;
  float separation;
  bool apart;
};

struct KitCrowdTest : EnemyWorldTest, ::testing::WithParamInterface<CrowdCase> {};

// Six soldiers sent to one spot spread round it when their agents keep a separation, and pack
// in, capsule against capsule, when they do not.
TEST_P(KitCrowdTest, SoldiersSentToOneSpotKeepApart) {
  std::vector<kit::EnemyAI*> soldiers;
  for (int i = 0; i < 6; ++i) {
    kit::EnemyAI* ai = makeSoldier("Soldier", {-3.0f + static_cast<float>(i) * 1.2f, 0, -8});
    ai->getComponent<kit::NavAgent>()->separation = GetParam().separation;
    soldiers.push_back(ai);
  }
  for (kit::EnemyAI* ai : soldiers) ai->MoveTo({0, 0, 4}, true);
  run(8);
  float nearest = 1e9f;
  for (size_t i = 0; i < soldiers.size(); ++i)
    for (size_t j = i + 1; j < soldiers.size(); ++j)
      nearest = std::min(nearest, flatDistance(feet(soldiers[i]), feet(soldiers[j])));
  if (GetParam().apart)
    EXPECT_GT(nearest, 1.0f);
  else
    EXPECT_LT(nearest, 0.7f);
  for (kit::EnemyAI* ai : soldiers) EXPECT_LT(flatDistance(feet(ai), {0, 0, 4}), 3);
}

INSTANTIATE_TEST_SUITE_P(Separations, KitCrowdTest,
                         ::testing::Values(CrowdCase{"Kept", 1.6f, true},
                                           CrowdCase{"None", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
