/*
 * Resolves anchors, pivot, position and size into a rectangle within the parent's.
 */
#include "platform/ui/ui_rect.h"

ENGINE_REGISTER(eng::UiRect)

namespace eng {

UiRect::Box UiRect::placeIn(const Box& parent, float scale) const {
  const glm::vec2 extent = parent.max - parent.min;
  const glm::vec2 spanMin = parent.min + extent * anchorMin;
  const glm::vec2 spanMax = parent.min + extent * anchorMax;
  // A negative size may exceed the span; the floor at 0 keeps max from falling below min.
  const glm::vec2 dimensions = glm::max(spanMax - spanMin + size * scale, glm::vec2(0));
  const glm::vec2 pivotPoint = spanMin + (spanMax - spanMin) * pivot + position * scale;
  const glm::vec2 min = pivotPoint - dimensions * pivot;
  // Parent 640 wide, anchors and pivot 0.5, position 0, size 100, scale 1: x runs from 270 to 370.
  return {min, min + dimensions};
}

}  // namespace eng
