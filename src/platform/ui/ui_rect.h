#pragma once
// Where a widget sits on screen, relative to its parent's rectangle (the screen for a canvas).
// Units are the canvas's reference pixels (UiRect::kReferenceSize); the front end scales them to
// the window, keeping the aspect (the smaller of the two ratios), so a layout holds at any size.
// x grows right and y down; (0, 0) is the parent's top-left corner.
//
// The anchors pick a point or a span of the parent (fractions 0..1). With anchorMin equal to
// anchorMax the widget is `size` large and its pivot sits `position` away from that point; with
// a span the widget stretches with the parent and `size` is added to the span (negative shrinks).
// A widget without a UiRect is laid out by the front end (stacked in its parent).
#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace eng {

class UiRect : public Component {
  ENGINE_CLASS(UiRect, Component)
  static constexpr glm::vec2 kReferenceSize{640, 360};

  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{100, 30};

  struct Box {
    glm::vec2 min;
    glm::vec2 max;
  };
  // The rectangle inside `parent`, in the parent's pixels, with reference pixels times `scale`.
  Box placeIn(const Box& parent, float scale) const;

  static void bind(Binder<UiRect>& b) {
    b.field("anchorMin", &UiRect::anchorMin);
    b.field("anchorMax", &UiRect::anchorMax);
    b.field("pivot", &UiRect::pivot);
    b.field("position", &UiRect::position);
    b.field("size", &UiRect::size);
  }
};

}  // namespace eng
