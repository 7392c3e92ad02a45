#pragma once
// A point light at its object's position; it shines while its object is active (and it is
// enabled).
#include "platform/runtime/component.h"

namespace eng {

class Light : public Component {
  ENGINE_CLASS(Light, Component)

  Color color;
  float intensity = 1;
  float range = 10;  // metres

  static void bind(Binder<Light>& b) {
    b.field("color", &Light::color);
    b.field("intensity", &Light::intensity);
    b.field("range", &Light::range);
  }
};

}  // namespace eng
