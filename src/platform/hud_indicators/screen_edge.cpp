/*
 * Tests the point against the screen, then scales its direction from the centre until it meets the
 * nearer side of the inset rectangle.
 */
#include "platform/hud_indicators/screen_edge.h"

#include <algorithm>
#include <cmath>

namespace hud {

MarkerPlacement placeMarker(const glm::vec3& projected, const glm::vec2& screen, float margin) {
  const glm::vec2 p(projected);
  if (projected.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y)
    return {p, true};
  const glm::vec2 centre = screen * 0.5f;
  const glm::vec2 half = glm::max(centre - glm::vec2(std::max(margin, 0.0f)), glm::vec2(0));
  glm::vec2 direction = projected.z > 0 ? p - centre : centre - p;
  if (glm::length(direction) < 1e-3f) direction = {0, -1};
  const float sx = direction.x != 0 ? half.x / std::abs(direction.x) : INFINITY;
  const float sy = direction.y != 0 ? half.y / std::abs(direction.y) : INFINITY;
  // On a 1920 by 1080 screen with margin 40, a point at (2880, 540) lands at (1880, 540).
  return {centre + direction * std::min(sx, sy), false};
}

}  // namespace hud
