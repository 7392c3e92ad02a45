#pragma once
// Places labels beside the points they name, inside a frame, clear of the symbols and of each
// other. A label with no free place next to its point stands farther out with a leader line that
// crosses no other label or symbol. One with no place there either is numbered: the number goes
// by its point (on a leader line if it too must stand off, over other symbols if it must) and the
// label into a list beside the map. So no label is drawn over another, over a symbol or outside the
// frame, and none is cut short or left out.
#include <optional>
#include <string>
#include <vector>

#include "platform/level_map/plan_drawing.h"

namespace level_map {

// A label in the list beside the map, keyed by the number drawn by its point.
struct ListedLabel {
  int number;  // 0 when not even a number found room on the map
  std::string text;
  Rgba colour;
};

class LabelPlacer {
 public:
  LabelPlacer(glm::vec2 frameMin, glm::vec2 frameMax, float textScale)
      : frameMin_(frameMin), frameMax_(frameMax), textScale_(textScale) {}

  // Space a symbol takes, which labels keep off.
  void reserve(PixelBox box);
  // Finds the label a place next to `anchor`, a symbol `clearance` pixels in radius there.
  void place(glm::vec2 anchor, float clearance, const std::string& text, Rgba colour);

  // The leader lines go under the symbols, which they run to the middle of; the labels over all.
  void drawLeaders(Raster& raster) const;
  void drawLabels(Raster& raster) const;

  std::vector<LabelBox> placed() const;  // on the map, the numbers included
  const std::vector<ListedLabel>& listed() const { return listed_; }

 private:
  struct Segment {
    glm::vec2 from, to;
  };
  struct Label {
    std::string text;
    Rgba colour;
    PixelBox box;
    std::optional<Segment> leader;
  };
  struct Wanted {
    glm::vec2 anchor;
    float clearance;
    std::string text;
    Rgba colour;
  };
  // A free place up to `rings` rings out, its leader over symbols only if `overSymbols`.
  std::optional<Label> find(const Wanted& wanted, int rings, bool overSymbols) const;
  bool free(const PixelBox& box) const;
  bool nearestIs(const PixelBox& box, glm::vec2 anchor) const;
  bool clear(const Segment& leader, bool overSymbols) const;  // `leader` runs from its anchor
  void take(const Label& label);

  glm::vec2 frameMin_, frameMax_;
  float textScale_;
  std::vector<PixelBox> reserved_;
  std::vector<Segment> leaders_;
  std::vector<Label> labels_;
  std::vector<ListedLabel> listed_;
  int numbered_ = 0;
};

}  // namespace level_map
