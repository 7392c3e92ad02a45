#pragma once
// Places labels beside the points they name, inside a frame, off the symbols and the labels
// placed before them. A label that finds no free place near its point goes farther out with a
// leader line; one that finds none at all takes the nearest place inside the frame.
#include <string>
#include <vector>

#include "platform/level_map/plan_drawing.h"

namespace level_map {

class LabelPlacer {
 public:
  LabelPlacer(glm::vec2 frameMin, glm::vec2 frameMax, float textScale)
      : frameMin_(frameMin), frameMax_(frameMax), textScale_(textScale) {}

  // Space a symbol takes, which labels keep off.
  void reserve(glm::vec2 min, glm::vec2 max);
  // Draws the label next to `anchor` (a symbol `clearance` pixels in radius there).
  void place(Raster& raster, glm::vec2 anchor, float clearance, const std::string& text,
             Rgba colour);

  const std::vector<LabelBox>& placed() const { return placed_; }

 private:
  struct Box {
    glm::vec2 min, max;
  };
  bool free(const Box& box) const;

  glm::vec2 frameMin_, frameMax_;
  float textScale_;
  std::vector<Box> taken_;
  std::vector<LabelBox> placed_;
};

}  // namespace level_map
