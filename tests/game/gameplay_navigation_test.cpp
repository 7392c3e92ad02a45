// The navigation grid of the real Gameplay scene, however many threads bake it, is the one the
// world's own queries baked, cell by cell, before the bake went by tiles (that bake's digest).
#include <gtest/gtest.h>

#include "gameplay_scene.h"
#include "platform/kit/navigation/navigation_grid.h"

namespace game_test {
namespace {

class GameplayNavigation : public GameplaySceneTest {};

TEST_F(GameplayNavigation, AnyNumberOfThreadsBakesThePlainBakesGrid) {
  ASSERT_TRUE(loadGameplay());
  kit::NavigationGrid& grid = world->service<kit::NavigationGrid>();
  for (int threads : {1, 4}) {
    grid.settings.bakeThreads = threads;
    grid.invalidate();
    EXPECT_EQ(grid.bakeDigest(), 958724800974013940u) << threads << " threads";
  }
}

}  // namespace
}  // namespace game_test
