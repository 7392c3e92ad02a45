#pragma once
// The window front end as a module of its own (fps_window.so, beside the program), loaded only
// when a window is asked for (`fps play`, `fps console --window`), so that the headless commands
// map none of the window libraries. The module finds the engine and the game in the program,
// which exports them: one copy of each registry and global.
#include <iosfwd>
#include <memory>
#include <string>

#include "app/play.h"

namespace eng {
class World;
}

namespace app {

// A window drawing a console's world, for its `screenshot` command.
class ConsoleWindow {
 public:
  virtual ~ConsoleWindow() = default;
  // Draws the world as it is now and writes the picture as a PNG.
  virtual void screenshot(const std::string& path) = 0;
};

// What the module offers, through its one entry point.
struct WindowModule {
  // `fps play`: the game in a window until it closes; the exit status.
  int (*runPlay)(const PlaySettings& settings, std::ostream& out, std::ostream& err);
  // Opens a window (without vsync) on `world`; throws std::runtime_error when none opens.
  std::unique_ptr<ConsoleWindow> (*openConsoleWindow)(eng::World& world);
};

// The entry point's name: an extern "C" function taking nothing and returning the module's
// WindowModule.
inline constexpr const char* kWindowModuleEntry = "fps_window_module";
inline constexpr const char* kWindowModuleFile = "fps_window.so";

// Loads the module from the program's directory, once; throws std::runtime_error saying what is
// missing and how to get it.
const WindowModule& loadWindowModule();

}  // namespace app
