#pragma once
// A story mission in the real gameplay scene, played through the automation console as a QA
// script would, with a preference store of its own that goes with it.
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "app/console/console.h"
#include "platform/prefs/scratch_preferences.h"
#include "platform/runtime/world.h"
#include "platform/scene/scene_files.h"

namespace bench {

class MissionRun {
 public:
  MissionRun() { eng::SceneFiles::of(world).setDirectory(FPS_SOURCE_SCENES); }
  MissionRun(const MissionRun&) = delete;
  MissionRun& operator=(const MissionRun&) = delete;

  // Runs console lines; a failing one throws, naming itself.
  void run(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) console_.execute(line);
  }
  // Runs a whole script; false when a line failed (the error stream says which).
  bool runScript(std::istream& script, std::string_view name) {
    return console_.run(script, name) == 0;
  }
  std::string errors() const { return err_.str(); }

  eng::ScratchPreferences preferences_{"mission-bench"};  // before the world, which uses it
  eng::World world{1};

 private:
  std::ostringstream out_;
  std::ostringstream err_;
  app::Console console_{world, app::ConsoleOptions{}, out_, err_};
};

}  // namespace bench
