// The fps program: `fps console` drives the game headless from a script or standard input;
// `fps check` validates the scene files; `fps map` draws a scene's plan.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "app/check.h"
#include "app/console/console.h"
#include "app/console/log_reader.h"
#include "app/map_scene.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/reflection.h"
#include "platform/runtime/world.h"
#include "platform/scene/scene_files.h"
#include "state/store_notices.h"

namespace {

struct ConsoleSettings {
  std::string script;  // empty: standard input
  std::string prefs;   // empty: the default store under XDG_DATA_HOME or HOME
  std::string scenes = FPS_SOURCE_SCENES;
  uint64_t seed = 1;
  app::ConsoleOptions options;
};

// The default path is found only here, so that a missing HOME fails just the commands that open
// the store.
std::string prefsPath(const ConsoleSettings& settings) {
  if (!settings.prefs.empty()) return settings.prefs;
  try {
    return eng::PreferenceStore::defaultPath().string();
  } catch (const std::exception& e) {
    throw std::runtime_error(
        fmt::format("{} Or pass --prefs PATH to choose the store file.", e.what()));
  }
}

int runConsole(const ConsoleSettings& settings) {
  if (app::printDeclarationErrors(eng::Registry::instance(), std::cerr) > 0) return 1;
  eng::Log::drain();  // only what opening the store logs is printed below
  try {
    eng::Preferences::install(eng::PreferenceStore::open(prefsPath(settings)));
  } catch (const std::exception& e) {
    std::cerr << "fps console: " << e.what() << '\n';
    return 1;
  }
  // What opening the store logged (a file set aside, a store that cannot save) always reaches
  // standard error: the console's log starts after it.
  for (const eng::LogLine& line : eng::Log::drain())
    std::cerr << app::LogReader::format(line) << '\n';
  noticeStoreTroubles(eng::Preferences::get());
  int result = 0;
  {
    eng::World world(settings.seed);
    eng::SceneFiles::of(world).setDirectory(settings.scenes);
    app::Console console(world, settings.options, std::cout, std::cerr);
    if (settings.script.empty()) {
      result = console.run(std::cin, "stdin");
    } else {
      std::ifstream script(settings.script);
      if (!script) {
        std::cerr << fmt::format("fps console: cannot read the script {}\n", settings.script);
        result = 2;
      } else {
        result = console.run(script, settings.script);
      }
    }
  }
  eng::Preferences::install(nullptr);
  return result;
}

}  // namespace

// An exception no command reports ends the program with its message.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
  CLI::App app{
      "The game's headless program: drives the game from scripts, checks its scenes and draws "
      "their maps."};
  app.require_subcommand(1);

  ConsoleSettings console;
  CLI::App* consoleCommand = app.add_subcommand(
      "console",
      "Runs console commands from SCRIPT, or from standard input, one per line; stops "
      "at the first error and exits with 1.");
  consoleCommand->add_option("script", console.script, "the script file (default: standard input)")
      ->check(CLI::ExistingFile);
  consoleCommand->add_option("--prefs", console.prefs,
                             "the preference store file (default: $XDG_DATA_HOME/fps/prefs.sqlite, "
                             "else ~/.local/share/fps/prefs.sqlite)");
  consoleCommand->add_option("--scenes", console.scenes, "the scenes directory")
      ->capture_default_str()
      ->check(CLI::ExistingDirectory);
  consoleCommand->add_option("--seed", console.seed, "the world's random seed")
      ->capture_default_str();
  consoleCommand->add_option("--frame-time", console.options.frameTime, "real seconds per frame")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  consoleCommand->add_flag("--log", console.options.streamLog,
                           "write engine log lines to standard error as they come");
  consoleCommand->footer("Commands:\n" + app::Console::commandList() +
                         "Targets: /Root/Child, /Root/Child:Type, @Type, @Type#2 and "
                         "Class.staticMember, followed by .field, [index] and :Type steps.\n"
                         "docs/console.md describes every command with an example.");

  std::string checkScenes = FPS_SOURCE_SCENES;
  CLI::App* checkCommand = app.add_subcommand(
      "check", "Validates every scene and template; prints each error and exits with 1 if any.");
  checkCommand->add_option("--scenes", checkScenes, "the scenes directory")
      ->capture_default_str()
      ->check(CLI::ExistingDirectory);

  app::MapSceneSettings map;
  map.scenes = FPS_SOURCE_SCENES;
  CLI::App* mapCommand = app.add_subcommand(
      "map", "Loads SCENE as the game would and draws its plan from above into a PNG file.");
  mapCommand->add_option("scene", map.scene, "the scene's name, as for `load`")->required();
  mapCommand->add_option("--level", map.level, "the story slot or career level, from 1")
      ->capture_default_str();
  mapCommand->add_option("--mode", map.mode, "story or career (the gameplay scene's run state)")
      ->capture_default_str();
  mapCommand->add_option("--out", map.out,
                         "the PNG file (default: SCENE.png, or Gameplay-MODE-NN.png)");
  mapCommand->add_option("--size", map.size, "pixels along the map's longer side")
      ->capture_default_str()
      ->check(CLI::Range(64, 8192));
  mapCommand->add_option("--around", map.around, "draw only the square of RADIUS metres round X Z")
      ->expected(3)
      ->type_name("X Z RADIUS");
  mapCommand->add_option("--scenes", map.scenes, "the scenes directory")
      ->capture_default_str()
      ->check(CLI::ExistingDirectory);
  mapCommand->footer("docs/console.md (Level maps) describes what a map shows.");

  CLI11_PARSE(app, argc, argv);

  if (*consoleCommand) return runConsole(console);
  if (*mapCommand) return app::mapScene(map, std::cout, std::cerr);
  return app::checkScenes(checkScenes, std::cout, std::cerr) == 0 ? 0 : 1;
}
