#pragma once
// Draws a plan from above: footprints filled by layer and shaded by height, triggers outlined,
// water, routes and sight lines, the markers with their labels, a scale bar, a north arrow and a
// legend beside the map, with the list of labels too crowded to stand on it.
#include <optional>
#include <string>
#include <vector>

#include "platform/level_map/plan.h"
#include "platform/level_map/raster.h"

namespace level_map {

struct Area {
  glm::vec2 centre;  // world X and Z
  float radius;      // metres from the centre to each side
};

struct DrawOptions {
  int size = 1024;             // pixels along the longer side of the map
  std::optional<Area> around;  // only this square; else everything in the plan
  std::string title;
};

// World X, Z to picture pixels: east to the right, north up.
struct Projection {
  glm::vec2 worldMin;  // the map's south-west corner
  glm::vec2 worldMax;
  float pixelsPerMetre;
  glm::vec2 origin;  // the map's top-left pixel
  glm::vec2 toPixel(glm::vec2 world) const {
    return origin + glm::vec2(world.x - worldMin.x, worldMax.y - world.y) * pixelsPerMetre;
  }
};

struct PixelBox {
  glm::vec2 min, max;
};

struct LabelBox {
  std::string text;
  glm::vec2 min, max;  // pixels
};

struct MapPicture {
  Raster raster;
  Projection projection;
  std::vector<LabelBox> labels;   // every label drawn, on the map and in the legend
  std::vector<PixelBox> symbols;  // the space each marker's symbol on the map covers
};

MapPicture drawPlan(const Plan& plan, const DrawOptions& options);

}  // namespace level_map
