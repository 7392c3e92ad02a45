#include "platform/level_map/label_placer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace level_map {

namespace {

constexpr float kPadding = 2;    // pixels between the text and its backing box
constexpr float kGap = 2;        // pixels kept clear between a label and anything else
constexpr int kLeaderRings = 6;  // rings a label may stand out before it is numbered instead
constexpr int kTagRings = 8;     // rings a number may stand out
constexpr Rgba kBacking{0, 0, 0, 170};

// Right, left, above, below, the corners, then between them: where a reader looks first. Each
// has its larger part 1, so that a box set off along it by d clears the square d round the point.
constexpr glm::vec2 kBeside[] = {
    {1, 0},     {-1, 0},     {0, -1},   {0, 1},     {1, -1},    {-1, -1},    {1, 1},    {-1, 1},
    {1, -0.5f}, {-1, -0.5f}, {1, 0.5f}, {-1, 0.5f}, {0.5f, -1}, {-0.5f, -1}, {0.5f, 1}, {-0.5f, 1},
};

bool overlaps(const PixelBox& a, const PixelBox& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

bool holds(const PixelBox& box, glm::vec2 point) {
  return glm::all(glm::greaterThan(point, box.min)) && glm::all(glm::lessThan(point, box.max));
}

// Whether some stretch of the line from `from` to `to` runs inside the box (not just along or
// up to its edge): the line is clipped to the box one axis at a time.
bool runsThrough(glm::vec2 from, glm::vec2 to, const PixelBox& box) {
  float enter = 0, leave = 1;
  const glm::vec2 way = to - from;
  for (int axis = 0; axis < 2; ++axis) {
    if (way[axis] == 0) {
      if (from[axis] <= box.min[axis] || from[axis] >= box.max[axis]) return false;
      continue;
    }
    const float a = (box.min[axis] - from[axis]) / way[axis];
    const float b = (box.max[axis] - from[axis]) / way[axis];
    enter = std::max(enter, std::min(a, b));
    leave = std::min(leave, std::max(a, b));
    if (enter >= leave) return false;
  }
  return true;
}

// The box of `size` set off from `anchor` along `side` by `distance`, and by half its own size
// beyond that, so that it touches the square of `distance` round the anchor from outside.
PixelBox boxAt(glm::vec2 anchor, glm::vec2 side, float distance, glm::vec2 size) {
  const glm::vec2 centre = anchor + side * (distance + size / 2.0f);
  return {centre - size / 2.0f, centre + size / 2.0f};
}

// `count` sides evenly round a ring, east first, each with its larger part 1.
glm::vec2 sideRound(int i, int count) {
  const float angle =
      2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
  const glm::vec2 way(std::cos(angle), -std::sin(angle));
  return way / std::max(std::abs(way.x), std::abs(way.y));
}

// Whether the lines a and b cross each other, touching not counted.
bool linesCross(glm::vec2 a0, glm::vec2 a1, glm::vec2 b0, glm::vec2 b1) {
  auto side = [](glm::vec2 from, glm::vec2 to, glm::vec2 p) {
    const float turn = (to.x - from.x) * (p.y - from.y) - (to.y - from.y) * (p.x - from.x);
    return (turn > 0) - (turn < 0);
  };
  return side(a0, a1, b0) * side(a0, a1, b1) < 0 && side(b0, b1, a0) * side(b0, b1, a1) < 0;
}

}  // namespace

void LabelPlacer::reserve(PixelBox box) {
  reserved_.push_back(box);
}

bool LabelPlacer::free(const PixelBox& box) const {
  if (box.min.x < frameMin_.x || box.min.y < frameMin_.y || box.max.x > frameMax_.x ||
      box.max.y > frameMax_.y)
    return false;
  const PixelBox kept{box.min - kGap, box.max + kGap};
  return std::none_of(reserved_.begin(), reserved_.end(),
                      [&](const PixelBox& other) { return overlaps(kept, other); }) &&
         std::none_of(labels_.begin(), labels_.end(),
                      [&](const Label& other) { return overlaps(kept, other.box); }) &&
         std::none_of(leaders_.begin(), leaders_.end(), [&](const Segment& leader) {
           return runsThrough(leader.from, leader.to, kept);
         });
}

// A label with no leader reads as naming the symbol nearest it: that must be its own.
bool LabelPlacer::nearestIs(const PixelBox& box, glm::vec2 anchor) const {
  auto distance = [&](glm::vec2 point) {
    return glm::distance(point, glm::clamp(point, box.min, box.max));
  };
  const float own = distance(anchor);
  return std::none_of(reserved_.begin(), reserved_.end(), [&](const PixelBox& other) {
    return !holds(other, anchor) && distance((other.min + other.max) / 2.0f) < own;
  });
}

// A leader never runs under a label. Over a symbol (but the one it starts from) or across
// another leader only when asked.
bool LabelPlacer::clear(const Segment& leader, bool overSymbols) const {
  auto underLabel = [&](const Label& other) {
    return runsThrough(leader.from, leader.to, other.box);
  };
  auto overSymbol = [&](const PixelBox& other) {
    return !holds(other, leader.from) && runsThrough(leader.from, leader.to, other);
  };
  auto acrossLeader = [&](const Segment& other) {
    return linesCross(leader.from, leader.to, other.from, other.to);
  };
  return std::none_of(labels_.begin(), labels_.end(), underLabel) &&
         (overSymbols || (std::none_of(reserved_.begin(), reserved_.end(), overSymbol) &&
                          std::none_of(leaders_.begin(), leaders_.end(), acrossLeader)));
}

std::optional<LabelPlacer::Label> LabelPlacer::find(const Wanted& wanted, int rings,
                                                    bool overSymbols) const {
  const glm::vec2 size = Raster::textSize(wanted.text, textScale_) + 2 * kPadding;
  const float near = wanted.clearance + kGap;
  for (glm::vec2 side : kBeside)
    if (const PixelBox box = boxAt(wanted.anchor, side, near, size);
        free(box) && nearestIs(box, wanted.anchor))
      return Label{wanted.text, wanted.colour, box, std::nullopt};
  // Farther out ring by ring, each a label's height beyond the last, with sides close enough
  // round it that neighbouring places overlap.
  for (int ring = 1; ring <= rings; ++ring) {
    const float distance = near + static_cast<float>(ring) * size.y;
    const int count = 8 * (ring + 1);
    for (int i = 0; i < count; ++i) {
      const PixelBox box = boxAt(wanted.anchor, sideRound(i, count), distance, size);
      if (!free(box)) continue;
      const Segment leader{wanted.anchor, glm::clamp(wanted.anchor, box.min, box.max)};
      if (clear(leader, overSymbols)) return Label{wanted.text, wanted.colour, box, leader};
    }
  }
  return std::nullopt;
}

void LabelPlacer::take(const Label& label) {
  if (label.leader) leaders_.push_back(*label.leader);
  labels_.push_back(label);
}

void LabelPlacer::place(glm::vec2 anchor, float clearance, const std::string& text, Rgba colour) {
  if (const std::optional<Label> label =
          find({anchor, clearance, text, colour}, kLeaderRings, false))
    return take(*label);
  const Wanted tag{anchor, clearance, std::to_string(numbered_ + 1), colour};
  std::optional<Label> placed = find(tag, kTagRings, false);
  if (!placed) placed = find(tag, kTagRings, true);
  if (!placed) return listed_.push_back({0, text, colour});
  take(*placed);
  listed_.push_back({++numbered_, text, colour});
}

void LabelPlacer::drawLeaders(Raster& raster) const {
  for (const Label& label : labels_) {
    if (!label.leader) continue;
    raster.line(label.leader->from, label.leader->to, 3.5f, kBacking);
    raster.line(label.leader->from, label.leader->to, 1.5f, label.colour);
  }
}

void LabelPlacer::drawLabels(Raster& raster) const {
  for (const Label& label : labels_) {
    raster.fillRect(label.box.min, label.box.max, kBacking);
    raster.text(label.box.min + kPadding, label.text, textScale_, label.colour);
  }
}

std::vector<LabelBox> LabelPlacer::placed() const {
  std::vector<LabelBox> boxes;
  boxes.reserve(labels_.size());
  for (const Label& label : labels_) boxes.push_back({label.text, label.box.min, label.box.max});
  return boxes;
}

}  // namespace level_map
