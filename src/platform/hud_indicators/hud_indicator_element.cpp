/*
 * Enrols the element with the world's HudIndicators service on activation and withdraws it on
 * deactivation; in between, the service writes its position and flags.
 */
#include "platform/hud_indicators/hud_indicator_element.h"

#include "platform/hud_indicators/hud_indicators.h"

ENGINE_REGISTER(hud::HudIndicatorElement)

namespace hud {

void HudIndicatorElement::bind(eng::Binder<HudIndicatorElement>& b) {
  b.field("icon", &HudIndicatorElement::icon);
  b.field("color", &HudIndicatorElement::color);
  b.field("offset", &HudIndicatorElement::offset);
  b.field("clampToEdge", &HudIndicatorElement::clampToEdge);
  b.field("screenPosition", &HudIndicatorElement::screenPosition);
  b.field("visible", &HudIndicatorElement::visible);
  b.field("onEdge", &HudIndicatorElement::onEdge);
}

void HudIndicatorElement::onActivate() {
  world().service<HudIndicators>().add(*this);
}

void HudIndicatorElement::onDeactivate() {
  // Once removed, the element is no longer visited by frame(), so without this reset it would keep
  // its last shown state.
  visible = false;
  onEdge = false;
  world().service<HudIndicators>().remove(*this);
}

}  // namespace hud
