#pragma once
// `fps map`: loads a scene as the game would and draws its plan into a PNG file.
#include <iosfwd>
#include <string>
#include <vector>

namespace app {

struct MapSceneSettings {
  std::string scene;
  int level = 1;               // story slot or career level, counted from 1 as the player sees it
  std::string mode = "story";  // or "career"
  std::string out;             // empty: SCENE.png, or SCENE-MODE-NN.png for the gameplay scene
  int size = 1024;
  std::vector<float> around;  // empty, or X Z RADIUS
  std::string scenes;         // the scenes directory
};

// Returns 0 after writing the file (its path goes to `out`), 1 after an error written to `err`.
int mapScene(const MapSceneSettings& settings, std::ostream& out, std::ostream& err);

}  // namespace app
