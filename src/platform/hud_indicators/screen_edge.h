#pragma once
// Where a HUD marker goes for a point the camera projected (Camera::WorldToScreen: pixels from the
// bottom-left, z the distance in front). A point in front of the camera and on the screen keeps
// its place; any other is moved, along the line from the screen's centre towards it, onto the
// rectangle `margin` pixels inside the screen's border. Behind the camera the projection is
// mirrored, so the direction is turned round; straight behind counts as below.
#include <glm/glm.hpp>

namespace hud {

struct MarkerPlacement {
  glm::vec2 position{0};
  bool onScreen = false;
};

MarkerPlacement placeMarker(const glm::vec3& projected, const glm::vec2& screen, float margin);

}  // namespace hud
