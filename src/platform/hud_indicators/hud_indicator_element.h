#pragma once
// Marks its object on the HUD and the mini-map radar while enabled and active. After every frame
// the marker is placed where the object appears on the main camera's screen; an object off the
// screen or behind the camera keeps its marker at the nearest screen edge (clampToEdge), else the
// marker hides. Nothing shows while the scene's HudIndicatorCanvas is hidden or missing.
#include <glm/glm.hpp>
#include <string>

#include "platform/runtime/component.h"

namespace hud {

class HudIndicatorElement : public eng::Component {
  ENGINE_CLASS(HudIndicatorElement, eng::Component)

  std::string icon;  // the marker's sprite
  eng::Color color{1, 0.2f, 0.2f, 1};
  glm::vec3 offset{0, 2.1f, 0};  // the point marked, in the object's space (above a head)
  bool clampToEdge = true;

  // Where the marker is: pixels from the screen's bottom-left corner, as of the last frame.
  glm::vec2 screenPosition{0};
  bool visible = false;  // drawn
  bool onEdge = false;   // held at the edge: the object is off the screen or behind the camera

  static void bind(eng::Binder<HudIndicatorElement>& b);

 protected:
  void onActivate() override;
  void onDeactivate() override;
};

}  // namespace hud
