/*
 * Reads a world into a plan, draws the plan and writes the raster as a PNG. The only game
 * knowledge added on the way is which story slot's objects to pass along as roots.
 */
#include "app/level_map_file.h"

#include <vector>

#include "core/game_manager.h"
#include "platform/level_map/plan.h"
#include "platform/runtime/object.h"
#include "platform/runtime/world.h"
#include "state/clamped_index.h"
#include "state/game_modes.h"
#include "state/static_variables.h"

namespace app {

namespace {

// The story slot the game controller activates, whose inactive objects enter play later.
std::vector<const eng::GameObject*> laterRoots(const eng::World& world) {
  const auto* manager = world.findObjectOfType<GameManager>(true);
  // Without a manager, or outside story mode, no extra roots are given.
  if (!manager || !isStoryMode(StaticVariables::ModeId)) return {};
  const eng::GameObject* levels = manager->Levels.get();
  // A Levels object without children has no valid index, so it must leave before the clamping
  // below.
  if (!levels || levels->childCount() == 0) return {};
  return {levels->child(clampedIndex(StaticVariables::LevelID, levels->childCount()))};
}

}  // namespace

void writeLevelMap(const eng::World& world, const MapRequest& request) {
  const std::vector<const eng::GameObject*> roots = laterRoots(world);
  const level_map::Plan plan = level_map::readPlan(world, {roots, request.playerLabel});
  level_map::drawPlan(plan, {request.size, request.around, request.title})
      .raster.writePng(request.file);
}

}  // namespace app
