#include "platform/level_map/label_placer.h"

#include <algorithm>
#include <optional>

namespace level_map {

namespace {

constexpr float kPadding = 2;  // pixels between the text and its backing box
constexpr Rgba kBacking{0, 0, 0, 170};
constexpr float kFarOut = 2.6f;  // the second ring of places, in multiples of the first

bool overlaps(glm::vec2 aMin, glm::vec2 aMax, glm::vec2 bMin, glm::vec2 bMax) {
  return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
}

}  // namespace

void LabelPlacer::reserve(glm::vec2 min, glm::vec2 max) {
  taken_.push_back({min, max});
}

bool LabelPlacer::free(const Box& box) const {
  if (box.min.x < frameMin_.x || box.min.y < frameMin_.y || box.max.x > frameMax_.x ||
      box.max.y > frameMax_.y)
    return false;
  return std::none_of(taken_.begin(), taken_.end(), [&](const Box& other) {
    return overlaps(box.min, box.max, other.min, other.max);
  });
}

void LabelPlacer::place(Raster& raster, glm::vec2 anchor, float clearance, const std::string& text,
                        Rgba colour) {
  const glm::vec2 size = Raster::textSize(text, textScale_) + 2 * kPadding;
  // Right, left, above, below, then the corners: where a reader looks first.
  const glm::vec2 sides[] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}, {1, -1}, {-1, -1}, {1, 1}, {-1, 1}};
  auto boxAt = [&](glm::vec2 side, float distance) {
    const glm::vec2 centre = anchor + side * (distance + size / 2.0f);
    return Box{centre - size / 2.0f, centre + size / 2.0f};
  };
  std::optional<Box> chosen;
  bool leader = false;
  for (float ring : {1.0f, kFarOut}) {
    for (glm::vec2 side : sides) {
      const Box box = boxAt(side, (clearance + 2) * ring);
      if (free(box)) {
        chosen = box;
        leader = ring > 1;
        break;
      }
    }
    if (chosen) break;
  }
  if (!chosen) {
    Box box = boxAt(sides[0], clearance + 2);
    const glm::vec2 shift = glm::clamp(box.min, frameMin_, glm::max(frameMin_, frameMax_ - size));
    chosen = Box{shift, shift + size};
  }
  if (leader) {
    const glm::vec2 end = glm::clamp(anchor, chosen->min, chosen->max);
    raster.line(anchor, end, 1.5f, kBacking);
    raster.line(anchor, end, 1, colour);
  }
  raster.fillRect(chosen->min, chosen->max, kBacking);
  raster.text(chosen->min + kPadding, text, textScale_, colour);
  taken_.push_back(*chosen);
  placed_.push_back({text, chosen->min, chosen->max});
}

}  // namespace level_map
