/*
 * Runs one windowed session from settings to exit status. The preference store is installed first;
 * then the world, the scene files, the window, the console, the first scene and the start commands
 * are set up in that order before runFrames takes over. An exception from any of those later steps
 * is reported on err and becomes status 1.
 */
#include "app/window/run_play.h"

#include <fmt/format.h>

#include <ostream>
#include <stdexcept>

#include "app/console/console.h"
#include "app/scene_file_option.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/log.h"
#include "platform/runtime/world.h"
#include "platform/scene/scene_files.h"
#include "platform/window/front_end.h"
#include "state/store_notices.h"

namespace app {

int runPlay(const PlaySettings& settings, std::ostream& out, std::ostream& err) {
  try {
    // If opening throws, nothing has been installed yet, so this early return has nothing to undo.
    eng::Preferences::install(eng::PreferenceStore::open(settings.prefs));
  } catch (const std::exception& e) {
    err << "fps play: " << e.what() << '\n';
    return 1;
  }
  noticeStoreTroubles(eng::Preferences::get());
  int result = 0;
  try {
    eng::World world(settings.seed);
    eng::SceneFiles::of(world).setDirectory(settings.scenes);
    applySceneFiles(world, settings.sceneFiles);
    eng::window::WindowOptions options;
    options.size = settings.size;
    options.fullscreen = settings.fullscreen;
    // Only ordinary play waits for the display; with frames = 300 or benchSeconds = 10 vsync is
    // off and the run goes as fast as it can.
    options.vsync = settings.benchSeconds <= 0 && settings.frames <= 0;
    eng::window::FrontEnd frontEnd(world, options);
    // The overlay's command line is the automation console's.
    Console console(world, ConsoleOptions{}, out, err);
    frontEnd.overlay().setCommandRunner([&console](const std::string& line) {
      try {
        // A failing command becomes text in the overlay, so a typing mistake does not end the
        // game; a command that prints nothing answers "ok".
        return console.execute(line).value_or("ok");
      } catch (const std::exception& e) {
        return std::string("error: ") + e.what();
      }
    });
    if (std::string error; !world.scenes().load(settings.scene, &error))
      throw std::runtime_error(
          fmt::format("cannot start at scene '{}': {}", settings.scene, error));
    // Here, unlike in the overlay, the first failing command ends the run with status 1 and the
    // rest are not executed.
    for (const std::string& line : settings.commands) {
      try {
        if (auto printed = console.execute(line)) out << *printed << '\n';
      } catch (const std::exception& e) {
        throw std::runtime_error(fmt::format("--run '{}': {}", line, e.what()));
      }
    }
    eng::window::PlayRun run;
    run.frames = settings.frames;
    run.screenshot = settings.screenshot;
    run.benchSeconds = settings.benchSeconds;
    run.fixedFrameTime = settings.frames > 0;
    result = eng::window::runFrames(frontEnd, run, out);
  } catch (const std::exception& e) {
    err << "fps play: " << e.what() << '\n';
    result = 1;
  }
  // Reached after success and failure alike, once the try block has destroyed the console, the
  // window and the world, so their destructors still find the store installed.
  eng::Preferences::install(nullptr);
  return result;
}

}  // namespace app
