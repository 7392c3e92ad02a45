#pragma once
// Draws the loaded scene's plan into a PNG file: the part `fps map` and the console's `map`
// share. In story mode the active story slot's inactive objects (its waves and devices to come)
// are drawn too, hollow.
#include <optional>
#include <string>

#include "platform/level_map/plan_drawing.h"

namespace eng {
class World;
}

namespace app {

struct MapRequest {
  std::string file;
  int size = 1024;  // pixels along the map's longer side
  std::optional<level_map::Area> around;
  std::string title;
  std::string playerLabel = "start";
};

// Throws std::runtime_error naming the file when it cannot be written.
void writeLevelMap(const eng::World& world, const MapRequest& request);

}  // namespace app
