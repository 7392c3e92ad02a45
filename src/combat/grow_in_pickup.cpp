/*
 * Runs the growth in stages: the first frame shows the model, sets the small scale and schedules
 * AllowScaleUp, which opens the AllowLerp gate; onFrame then advances t and closes the gate once t
 * reaches 1.
 */
#include "combat/grow_in_pickup.h"

#include <algorithm>

ENGINE_REGISTER(GrowInPickup)

void GrowInPickup::bind(eng::Binder<GrowInPickup>& b) {
  b.field("intialScale", &GrowInPickup::intialScale);
  b.field("finalScale", &GrowInPickup::finalScale);
  b.field("TimetoLerp", &GrowInPickup::TimetoLerp);
  b.field("t", &GrowInPickup::t);
  b.field("initialWait", &GrowInPickup::initialWait);
  b.field("AllowLerp", &GrowInPickup::AllowLerp);
  b.method("AllowScaleUp", &GrowInPickup::AllowScaleUp);
}

void GrowInPickup::onFirstFrame() {
  showModel();
  transform().localScale = intialScale;
  invoke(&GrowInPickup::AllowScaleUp, initialWait);
}

void GrowInPickup::AllowScaleUp() {
  AllowLerp = true;
  onGrowthStart();
}

void GrowInPickup::onFrame() {
  if (!AllowLerp) return;
  // A growth of no length is done at once.
  t = TimetoLerp > 0 ? t + world().time.scaledFrameTime / TimetoLerp : 1;
  // The last step can overshoot, for example 0.98 + 0.04 = 1.02; the clamp keeps the scale from
  // passing finalScale.
  transform().localScale = intialScale + (finalScale - intialScale) * std::clamp(t, 0.0f, 1.0f);
  if (t >= 1) AllowLerp = false;
}
