/*
 * Keeps the enrolled elements and, once a frame, turns each one's world point into a marker
 * position. frame() goes through elements(), which drops dead references first, so the loop can
 * dereference each one. Results are written back onto the elements themselves.
 */
#include "platform/hud_indicators/hud_indicators.h"

#include <algorithm>

#include "platform/hud_indicators/hud_indicator_canvas.h"
#include "platform/hud_indicators/hud_indicator_element.h"
#include "platform/hud_indicators/screen_edge.h"
#include "platform/render/camera.h"

namespace hud {

void HudIndicators::add(HudIndicatorElement& element) {
  elements_.emplace_back(&element);
}

void HudIndicators::remove(HudIndicatorElement& element) {
  std::erase_if(elements_,
                [&](const eng::Ref<HudIndicatorElement>& e) { return e.get() == &element || !e; });
}

const std::vector<eng::Ref<HudIndicatorElement>>& HudIndicators::elements() {
  std::erase_if(elements_, [](const eng::Ref<HudIndicatorElement>& e) { return !e; });
  return elements_;
}

void HudIndicators::frame() {
  const HudIndicatorCanvas* canvas = HudIndicatorCanvas::Instance.get();
  const eng::Camera* camera = eng::Camera::main();
  const bool showing = canvas && canvas->shown() && camera;
  // The loop runs even when nothing is showing, because it is what hides the markers.
  for (const eng::Ref<HudIndicatorElement>& ref : elements()) {
    HudIndicatorElement& element = *ref;
    element.visible = false;
    element.onEdge = false;
    if (!showing) continue;
    // The offset passes through the whole matrix, so it turns and scales with the object.
    const glm::vec3 point = element.transform().worldMatrix() * glm::vec4(element.offset, 1);
    const MarkerPlacement placed =
        placeMarker(camera->WorldToScreen(point), eng::Camera::screenSize, canvas->edgeMargin);
    // The flags were cleared above, so skipping here leaves the marker hidden.
    if (!placed.onScreen && !element.clampToEdge) continue;
    element.screenPosition = placed.position;
    element.visible = true;
    element.onEdge = !placed.onScreen;
  }
}

}  // namespace hud
