#pragma once
// A pickup that appears small and grows: on its first frame it takes intialScale, shows its model
// (chosen by the subclass) and, after initialWait seconds, grows to finalScale over TimetoLerp.
#include <glm/glm.hpp>

#include "platform/runtime/component.h"

class GrowInPickup : public eng::Component {
  ENGINE_CLASS(GrowInPickup, eng::Component)

  glm::vec3 intialScale{0.1f};
  glm::vec3 finalScale{1};
  float TimetoLerp = 0.5f;   // seconds
  float t = 0;               // growth progress, 0 to 1
  float initialWait = 0.5f;  // seconds
  bool AllowLerp = false;    // growing

  void AllowScaleUp();

  static void bind(eng::Binder<GrowInPickup>& b);

 protected:
  void onFirstFrame() override;
  void onFrame() override;
  // The model shown (first frame) and what else starts with the growth.
  virtual void showModel() = 0;
  virtual void onGrowthStart() {}
};
