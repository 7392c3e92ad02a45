/*
 * Moves its own object towards a target once a delayed TriggerLerp has opened the AllowLerp gate.
 * Each frame starts from where the last one left the object, so the growing fraction t applies to
 * the distance that remains.
 */
#include "hud/move_to_tranform.h"

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "hud/lerp_progress.h"
#include "platform/runtime/world.h"

ENGINE_REGISTER(MoveToTranform)

void MoveToTranform::bind(eng::Binder<MoveToTranform>& b) {
  b.field("PlayerCam", &MoveToTranform::PlayerCam);
  b.field("initialTranform", &MoveToTranform::initialTranform).optional();
  b.field("finalTransform", &MoveToTranform::finalTransform).optional();
  b.field("AdpotRotation", &MoveToTranform::AdpotRotation);
  b.field("initialWait", &MoveToTranform::initialWait);
  b.field("timeToLerp", &MoveToTranform::timeToLerp);
  b.field("t", &MoveToTranform::t);
  b.field("AllowLerp", &MoveToTranform::AllowLerp);
  b.method("TriggerLerp", &MoveToTranform::TriggerLerp);
}

void MoveToTranform::onActivate() {
  invoke(&MoveToTranform::TriggerLerp, initialWait);
  AllowLerp = false;
  initialTranform = &gameObject();
  finalTransform = PlayerCam;
}

void MoveToTranform::TriggerLerp() {
  AllowLerp = true;
}

void MoveToTranform::onFrame() {
  if (!AllowLerp) return;
  t = advancedProgress(t, world().time.scaledFrameTime, timeToLerp);
  eng::Transform& self = initialTranform->transform();
  const eng::Transform& target = finalTransform->transform();
  if (t >= 1) {
    // Exactly onto the target: interpolation at 1 may round a hair short of it.
    self.setPosition(target.position());
    if (AdpotRotation) self.setRotation(target.rotation());
    AllowLerp = false;
    // Activation does not reset t, so landing has to, or the next glide would land in its first
    // running frame.
    t = 0;
    return;
  }
  // At t = 0.25 and then 0.5, with a still target, 0.75 and then 0.375 of the first distance
  // remain.
  self.setPosition(glm::mix(self.position(), target.position(), t));
  if (AdpotRotation) self.setRotation(glm::slerp(self.rotation(), target.rotation(), t));
}
