// The fps program: `fps console` drives the game headless from a script or standard input;
// `fps check` validates the scene files; `fps map` draws a scene's plan; `fps play` opens the
// game in a window. The window front end is a module loaded only for `fps play` and
// `fps console --window` (app/window_module.h).
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/check.h"
#include "app/console/console.h"
#include "app/console/log_reader.h"
#include "app/map_scene.h"
#include "app/play.h"
#include "app/scene_file_option.h"
#include "app/window_module.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/reflection.h"
#include "platform/runtime/world.h"
#include "platform/scene/scene_files.h"
#include "platform/window/bindings.h"
#include "state/store_notices.h"

namespace {

// The command line parser writes straight into these fields, so the object must outlive the
// parsing in main. `fps play` also fills one, just to reuse prefsPath.
struct ConsoleSettings {
  std::string script;  // empty: standard input
  std::string prefs;   // empty: the default store under XDG_DATA_HOME or HOME
  std::string scenes = FPS_SOURCE_SCENES;
  std::vector<std::string> sceneFiles;  // NAME=FILE
  uint64_t seed = 1;
  bool window = false;  // draw into a window, for the screenshot command
  app::ConsoleOptions options;
};

// The default path is found only here, so that a missing HOME fails just the commands that open
// the store.
std::string prefsPath(const ConsoleSettings& settings) {
  // An explicit path returns before the default is looked up, so --prefs works even where no
  // default can be found.
  if (!settings.prefs.empty()) return settings.prefs;
  try {
    return eng::PreferenceStore::defaultPath().string();
  } catch (const std::exception& e) {
    // Keeps the reason the lookup failed and adds the option that gets round it.
    throw std::runtime_error(
        fmt::format("{} Or pass --prefs PATH to choose the store file.", e.what()));
  }
}

// Returns 1 when the declarations, the store or the window fail, 2 when the script cannot be
// opened, and otherwise what the console's run returned.
int runConsole(const ConsoleSettings& settings) {
  if (app::printDeclarationErrors(eng::Registry::instance(), std::cerr) > 0) return 1;
  eng::Log::drain();  // only what opening the store logs is printed below
  try {
    // The store has to be installed before the world is created, since game code reaches it
    // through the global Preferences and not through the world.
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
  // Lives outside the block below so that the result survives while the console, window and world
  // are destroyed.
  int result = 0;
  {
    // Declaration order matters in this block: locals are destroyed in reverse, so the console
    // goes first, then the window that was opened on the world, then the world.
    eng::World world(settings.seed);
    eng::SceneFiles::of(world).setDirectory(settings.scenes);
    // The replacements are registered before any console command runs, so the script's first
    // `load` already follows them.
    app::applySceneFiles(world, settings.sceneFiles);
    // A copy, because the settings are const and a window adds its screenshot hook.
    app::ConsoleOptions options = settings.options;
    std::unique_ptr<app::ConsoleWindow> window;
    if (settings.window) {
      try {
        window = app::loadWindowModule().openConsoleWindow(world);
      } catch (const std::exception& e) {
        std::cerr << "fps console: --window: " << e.what() << '\n';
        // This return skips the uninstall at the end of the function, so the store is taken down
        // here.
        eng::Preferences::install(nullptr);
        return 1;
      }
      // The hook holds a reference to the local `window`, which works because the console using it
      // is destroyed before that pointer. Without --window the hook keeps whatever the options
      // held.
      options.screenshot = [&window](const std::string& path) { window->screenshot(path); };
    }
    app::Console console(world, options, std::cout, std::cerr);
    if (settings.script.empty()) {
      result = console.run(std::cin, "stdin");
    } else {
      std::ifstream script(settings.script);
      // The parser has already checked that the file exists, but it may still be unreadable. The
      // failure sets the result instead of returning, so the store is uninstalled below as usual.
      if (!script) {
        std::cerr << fmt::format("fps console: cannot read the script {}\n", settings.script);
        result = 2;
      } else {
        result = console.run(script, settings.script);
      }
    }
  }
  // Comes after the block so that, when the run ends normally, the console, window and world are
  // gone before the store is.
  eng::Preferences::install(nullptr);
  return result;
}

}  // namespace

// An exception no command reports ends the program with its message.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
  // Options are bound to the locals declared beside them, and nothing is acted on until the whole
  // command line has been parsed.
  CLI::App app{
      "The game's headless program: drives the game from scripts, checks its scenes and draws "
      "their maps."};
  // Exactly one subcommand is required, which lets the end of main take `check` for granted once
  // the other three are ruled out.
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
  app::addSceneFileOption(*consoleCommand, console.sceneFiles);
  consoleCommand->add_option("--seed", console.seed, "the world's random seed")
      ->capture_default_str();
  // Zero and negative values must be refused here: `wait` divides by the frame time to get its
  // number of frames.
  consoleCommand->add_option("--frame-time", console.options.frameTime, "real seconds per frame")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  consoleCommand->add_flag("--log", console.options.streamLog,
                           "write engine log lines to standard error as they come");
  consoleCommand->add_flag("--window", console.window,
                           "draw the game in a window, so that `screenshot FILE.png` works (with "
                           "no display, set SDL_VIDEODRIVER=offscreen)");
  // The command list comes from the console itself, so the help needs no second list to keep up to
  // date; the target syntax is written out by hand.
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
  // MapSceneSettings leaves its directory empty, so the default is set before the option captures
  // it for the help text.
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
  // Takes three numbers or is left out, so mapScene can test for empty and then read indexes 0 to
  // 2.
  mapCommand->add_option("--around", map.around, "draw only the square of RADIUS metres round X Z")
      ->expected(3)
      ->type_name("X Z RADIUS");
  mapCommand->add_option("--scenes", map.scenes, "the scenes directory")
      ->capture_default_str()
      ->check(CLI::ExistingDirectory);
  mapCommand->footer("docs/console.md (Level maps) describes what a map shows.");

  app::PlaySettings play;
  play.scenes = FPS_SOURCE_SCENES;
  // Kept as text while parsing and turned into numbers by parseWindowSize afterwards, so a bad
  // size is reported with that function's own message.
  std::string playSize = "1280x720";
  CLI::App* playCommand = app.add_subcommand(
      "play",
      "Opens the game in a window at its first scene and runs it until the window closes. With "
      "no display, SDL_VIDEODRIVER=offscreen renders without one (--frames and --screenshot). "
      "docs/controls.md lists the keys.");
  playCommand->add_option("--scene", play.scene, "the scene to start at")->capture_default_str();
  playCommand->add_option("--prefs", play.prefs,
                          "the preference store file (default: as for the console)");
  playCommand->add_option("--scenes", play.scenes, "the scenes directory")
      ->capture_default_str()
      ->check(CLI::ExistingDirectory);
  app::addSceneFileOption(*playCommand, play.sceneFiles);
  playCommand->add_option("--size", playSize, "the window size, WIDTHxHEIGHT")
      ->capture_default_str();
  playCommand->add_flag("--fullscreen", play.fullscreen, "fill the screen");
  // The range applies to values given on the command line; without the option the field stays 0,
  // which means no limit.
  playCommand->add_option("--frames", play.frames, "stop after N frames of 1/60 s")
      ->check(CLI::Range(1, 1000000));
  playCommand->add_option("--screenshot", play.screenshot,
                          "write the last frame to FILE.png when the run ends");
  playCommand
      ->add_option("--bench", play.benchSeconds,
                   "run as fast as possible for SECONDS and print the frames per second")
      ->check(CLI::Range(0.1, 3600.0));
  playCommand->add_option("--seed", play.seed, "the world's random seed")->capture_default_str();
  playCommand->add_option("--run", play.commands,
                          "a console command to run once the scene is loaded (repeatable), e.g. "
                          "--run 'activate /TestGround/Soldiers'");
  // Built from the binding table, so a new binding shows up in the help. Key names are padded to
  // 28 columns to line the actions up.
  std::string keys = "Keys and mouse (docs/controls.md):\n";
  for (const eng::window::Binding& b : eng::window::kBindings)
    keys += fmt::format("  {:<28} {}\n", b.keys, b.action);
  playCommand->footer(keys);

  // Returns from main by itself on a parse error and after printing --help, so the lines below see
  // only a complete, checked command line.
  CLI11_PARSE(app, argc, argv);

  // A subcommand tests true when it was the one given on the command line.
  if (*consoleCommand) return runConsole(console);
  if (*mapCommand) return app::mapScene(map, std::cout, std::cerr);
  if (*playCommand) {
    try {
      // Both the size and the default store path can throw, and one handler reports either before
      // anything is loaded.
      play.size = app::parseWindowSize(playSize);
      ConsoleSettings forPath;
      forPath.prefs = play.prefs;
      // From here on the field holds the final path, so the window module does not have to know
      // how the default is found.
      play.prefs = prefsPath(forPath);
    } catch (const std::exception& e) {
      std::cerr << "fps play: " << e.what() << '\n';
      return 1;
    }
    if (app::printDeclarationErrors(eng::Registry::instance(), std::cerr) > 0) return 1;
    // A pointer, so that it can be set inside the try and used after it. That keeps runPlay
    // outside the handler, which is meant for a module that fails to load.
    const app::WindowModule* window = nullptr;
    try {
      window = &app::loadWindowModule();
    } catch (const std::exception& e) {
      std::cerr << "fps play: " << e.what() << '\n';
      return 1;
    }
    return window->runPlay(play, std::cout, std::cerr);
  }
  // Any nonzero result becomes 1. Passed on as it is, 256 would look like success on systems that
  // keep only the low eight bits of an exit status.
  return app::checkScenes(checkScenes, std::cout, std::cerr) == 0 ? 0 : 1;
}
