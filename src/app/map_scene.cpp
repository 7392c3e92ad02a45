/*
 * Checks the settings, then loads the scene into a fresh world with a scratch preference store,
 * runs one frame and has writeLevelMap draw the result. The order is fixed: the run state is set
 * before the load, and the frame is run before the drawing. Bad settings are reported before a
 * world exists.
 */
#include "app/map_scene.h"

#include <fmt/format.h>

#include <ostream>

#include "app/check.h"
#include "app/level_map_file.h"
#include "platform/prefs/scratch_preferences.h"
#include "platform/runtime/log.h"
#include "platform/runtime/reflection.h"
#include "platform/runtime/scenes.h"
#include "platform/runtime/world.h"
#include "platform/scene/scene_files.h"
#include "state/static_variables.h"

namespace app {

namespace {

constexpr std::string_view kGameplayScene = "Gameplay";
constexpr float kFrameTime = 1.0f / 60.0f;

bool isGameplay(const MapSceneSettings& s) {
  return s.scene == kGameplayScene;
}

// Story level 3 of the gameplay scene gives Gameplay-story-03.png; a scene named Launch gives just
// Launch.png.
std::string defaultFile(const MapSceneSettings& s) {
  if (!isGameplay(s)) return s.scene + ".png";
  return fmt::format("{}-{}-{:02}.png", s.scene, s.mode, s.level);
}

// For the gameplay scene in career mode at level 7 this gives "Gameplay: career level 07".
std::string titleOf(const MapSceneSettings& s) {
  if (!isGameplay(s)) return s.scene;
  return fmt::format("{}: {} {} {:02}", s.scene, s.mode, s.mode == "story" ? "slot" : "level",
                     s.level);
}

// The run state the menu leaves behind when the player picks this mode and level.
void setRunState(const MapSceneSettings& s) {
  // Anything but career counts as story here, which is right only because settingsProblem has
  // already refused other words.
  StaticVariables::ModeId = s.mode == "career" ? 1 : 0;
  // The option counts from 1 and LevelID from 0, so --level 1 stores 0.
  StaticVariables::LevelID = s.level - 1;
}

// An empty string means the settings are usable. The mode is checked first because the level's
// upper limit depends on it. Both are checked for every scene, not just the gameplay one.
std::string settingsProblem(const MapSceneSettings& s) {
  if (s.mode != "story" && s.mode != "career")
    return fmt::format("--mode is '{}'; give story or career", s.mode);
  const int levels =
      s.mode == "story" ? StaticVariables::kStoryLevels : StaticVariables::kCareerLevels;
  if (s.level < 1 || s.level > levels)
    return fmt::format("--level {} is outside the {} levels of {} mode; give 1 to {}", s.level,
                       levels, s.mode, levels);
  // Index 2 is the radius; a non-empty `around` must hold all three numbers.
  if (!s.around.empty() && s.around[2] <= 0)
    return fmt::format("--around's RADIUS is {}; give a radius in metres above 0", s.around[2]);
  return "";
}

}  // namespace

int mapScene(const MapSceneSettings& settings, std::ostream& out, std::ostream& err) {
  if (printDeclarationErrors(eng::Registry::instance(), err) > 0) return 1;
  if (const std::string problem = settingsProblem(settings); !problem.empty()) {
    err << "fps map: " << problem << '\n';
    return 1;
  }
  MapRequest request;
  request.file = settings.out.empty() ? defaultFile(settings) : settings.out;
  request.size = settings.size;
  request.title = titleOf(settings);
  if (!settings.around.empty())
    request.around = level_map::Area{{settings.around[0], settings.around[1]}, settings.around[2]};
  try {
    // The game writes to the store while a scene starts; a map leaves the player's own alone.
    eng::ScratchPreferences store("map");
    // Has to come before the load, so that the scene starts with the chosen mode and level.
    setRunState(settings);
    // Declared after the scratch store, so the world is destroyed first, while that store still
    // exists.
    eng::World world;
    eng::SceneFiles::of(world).setDirectory(settings.scenes);
    std::string error;
    if (!world.scenes().load(settings.scene, &error)) {
      err << fmt::format("fps map: cannot load scene '{}': {}\n", settings.scene, error);
      return 1;
    }
    world.step(kFrameTime);  // first frames: the game controller activates the story slot
    writeLevelMap(world, request);
    // A scene that starts with errors still draws; the errors say what the map may lack.
    for (const eng::LogLine& line : eng::Log::drain())
      if (line.error()) err << line.text << '\n';
  } catch (const std::exception& e) {
    err << "fps map: " << e.what() << '\n';
    return 1;
  }
  out << "wrote " << request.file << '\n';
  return 0;
}

}  // namespace app
