#pragma once
// How each kind of marker looks on the map and in the legend.
#include <string_view>

#include "platform/level_map/plan.h"
#include "platform/level_map/raster.h"

namespace level_map {

Rgba colourOf(MarkerKind kind);
std::string_view nameOf(MarkerKind kind);  // for the legend: "enemy soldier"
// Pixels the kind's symbol of `radius` reaches from its centre along x or y, outline included,
// facing tick not.
float reachOf(MarkerKind kind, float radius);

// Draws the kind's symbol centred on `at`, `radius` pixels across half its size, turned to
// `facing` (picture direction, y down) when the kind shows one; hollow for things to come.
void drawSymbol(Raster& raster, MarkerKind kind, glm::vec2 at, glm::vec2 facing, float radius,
                bool hollow);

}  // namespace level_map
