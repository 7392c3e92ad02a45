// The window module's one entry point (app/window_module.h), which the program finds with dlsym.
#include <memory>
#include <string>

#include "app/window/run_play.h"
#include "app/window_module.h"
#include "platform/window/front_end.h"

namespace app {
namespace {

// Owns the front end by value, so the window lives as long as the ConsoleWindow the caller holds.
class FrontEndConsoleWindow : public ConsoleWindow {
 public:
  FrontEndConsoleWindow(eng::World& world, const eng::window::WindowOptions& options)
      : frontEnd_(world, options) {}
  void screenshot(const std::string& path) override { frontEnd_.screenshot(path); }

 private:
  eng::window::FrontEnd frontEnd_;
};

std::unique_ptr<ConsoleWindow> openConsoleWindow(eng::World& world) {
  eng::window::WindowOptions options;
  options.vsync = false;
  return std::make_unique<FrontEndConsoleWindow>(world, options);
}

// Static storage keeps the pointer from fps_window_module valid for as long as the module is
// loaded.
const WindowModule kModule{runPlay, openConsoleWindow};

}  // namespace
}  // namespace app

// C linkage leaves the symbol unmangled, so dlsym can find it by the plain string in
// kWindowModuleEntry; the two spellings must agree.
extern "C" const app::WindowModule* fps_window_module() {
  return &app::kModule;
}
