#pragma once
// One camera shake for animation and interaction events: Trigger_Shake passes the four numbers
// unchanged to the scene's camera-shake service.
#include "platform/runtime/component.h"

class ShakeThis : public eng::Component {
  ENGINE_CLASS(ShakeThis, eng::Component)

  float Magnitude = 1;   // strength; 1 is a firm hit
  float Roughness = 10;  // jitters per second
  float FadeIn = 0.1f;   // seconds
  float FadeOut = 1;     // seconds

  void Trigger_Shake();

  static void bind(eng::Binder<ShakeThis>& b);
};
