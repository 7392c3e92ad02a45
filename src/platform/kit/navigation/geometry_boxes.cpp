/*
 * Tells whether a query could meet any added box, erring towards true: a true may be a false
 * alarm, while a false rules out the added boxes. add lists a box in each tile within reach_ of
 * it, so a query has to read just the tile it falls in.
 */
#include "platform/kit/navigation/geometry_boxes.h"

#include <algorithm>
#include <cmath>

namespace kit {

namespace {
// Metres added to every test, so that rounding never leaves out a query that would meet a box.
constexpr float kSlack = 0.01f;
}  // namespace

GeometryBoxes::GeometryBoxes(const glm::vec2& origin, float tile, int columns, int rows,
                             float reach)
    : origin_(origin),
      tile_(tile),
      columns_(columns),
      rows_(rows),
      reach_(reach + kSlack),
      tiles_(static_cast<size_t>(columns) * static_cast<size_t>(rows)) {}

void GeometryBoxes::add(const glm::vec3& low, const glm::vec3& high) {
  const auto index = static_cast<uint32_t>(boxes_.size());
  boxes_.push_back({low, high});
  // The clamps differ so that a box wholly off the grid gives an empty range: past the far side
  // first is count and last count - 1, before the near side they are 0 and -1. With tiles of 2,
  // origin 0 and reach_ 0.51, a box from 2.3 to 3.6 goes into tiles 0 to 2.
  const auto first = [&](float v, float o, int count) {
    return std::clamp(static_cast<int>(std::floor((v - reach_ - o) / tile_)), 0, count);
  };
  const auto last = [&](float v, float o, int count) {
    return std::clamp(static_cast<int>(std::floor((v + reach_ - o) / tile_)), -1, count - 1);
  };
  const int x0 = first(low.x, origin_.x, columns_), x1 = last(high.x, origin_.x, columns_);
  const int z0 = first(low.z, origin_.y, rows_), z1 = last(high.z, origin_.y, rows_);
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) tiles_[x + z * columns_].push_back(index);
}

int GeometryBoxes::tileAt(float x, float z) const {
  const int tx = static_cast<int>(std::floor((x - origin_.x) / tile_));
  const int tz = static_cast<int>(std::floor((z - origin_.y) / tile_));
  if (tx < 0 || tz < 0 || tx >= columns_ || tz >= rows_) return -1;
  return tx + tz * columns_;
}

bool GeometryBoxes::mayMeetVertical(float x, float z) const {
  const int tile = tileAt(x, z);
  if (tile < 0) return true;
  return std::any_of(tiles_[tile].begin(), tiles_[tile].end(), [&](uint32_t i) {
    const Box& b = boxes_[i];
    // Height is not compared, since the line runs through all of them.
    return x >= b.low.x - kSlack && x <= b.high.x + kSlack && z >= b.low.z - kSlack &&
           z <= b.high.z + kSlack;
  });
}

bool GeometryBoxes::mayMeetSphere(const glm::vec3& centre, float radius) const {
  const int tile = tileAt(centre.x, centre.z);
  // A sphere wider than reach_ could touch a box that is not listed in this tile, so the answer
  // has to be true.
  if (tile < 0 || radius + kSlack > reach_) return true;
  const glm::vec3 reach(radius + kSlack);
  return std::any_of(tiles_[tile].begin(), tiles_[tile].end(), [&](uint32_t i) {
    const Box& b = boxes_[i];
    // Tests the cube round the sphere, so a sphere that only passes near a box's corner may still
    // give true.
    return glm::all(glm::greaterThanEqual(centre, b.low - reach)) &&
           glm::all(glm::lessThanEqual(centre, b.high + reach));
  });
}

}  // namespace kit
