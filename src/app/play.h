#pragma once
// `fps play`'s settings: the game in a window, from the first scene, with keyboard, mouse and
// touch (app/window/run_play.h runs it, in the window module).
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace app {

struct PlaySettings {
  std::string scene = "Launch";
  std::string prefs;  // the store file; the caller fills in the default
  std::string scenes;
  std::vector<std::string> sceneFiles;  // NAME=FILE: scene NAME read from FILE
  glm::ivec2 size{1280, 720};
  bool fullscreen = false;
  int frames = 0;          // stop after N frames (0: until closed)
  std::string screenshot;  // write the last frame here
  double benchSeconds = 0;
  uint64_t seed = 1;
  std::vector<std::string> commands;  // console lines run once the first scene is loaded
};

// "1280x720" to a size; throws std::invalid_argument saying what to give.
glm::ivec2 parseWindowSize(const std::string& text);

}  // namespace app
