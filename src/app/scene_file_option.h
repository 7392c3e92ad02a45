#pragma once
// The programs' `--scene-file NAME=FILE` option: loads of scene NAME read the scene file FILE of
// the scenes directory instead, keeping the name NAME. The menu loads the gameplay scene by its
// name, so this is how a script plays a variant of a scene from the game's own start.
#include <string>
#include <vector>

namespace CLI {
class App;
}
namespace eng {
class World;
}

namespace app {

// Adds the repeatable option to `command`; each value is checked to be NAME=FILE.
void addSceneFileOption(CLI::App& command, std::vector<std::string>& values);

// Tells the world's scene files about every NAME=FILE of `values`.
void applySceneFiles(eng::World& world, const std::vector<std::string>& values);

}  // namespace app
