#pragma once
// A story mission in the real gameplay scene, played through the automation console as a QA
// script would, with a preference store of its own that goes with it.
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "app/console/console.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/world.h"
#include "platform/scene/scene_files.h"

namespace bench {

class MissionRun {
 public:
  MissionRun()
      : dir_(std::filesystem::temp_directory_path() / ("fps-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
    eng::Preferences::install(eng::PreferenceStore::open(dir_ / "prefs.sqlite"));
    eng::SceneFiles::of(world).setDirectory(FPS_SOURCE_SCENES);
  }
  ~MissionRun() {
    eng::Preferences::install(nullptr);
    std::filesystem::remove_all(dir_);
  }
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

  eng::World world{1};

 private:
  std::filesystem::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
  app::Console console_{world, app::ConsoleOptions{}, out_, err_};
};

}  // namespace bench
