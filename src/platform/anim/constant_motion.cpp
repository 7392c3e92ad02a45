/*
 * Adds each frame's share of the two velocities to the transform.
 */
#include "platform/anim/constant_motion.h"

ENGINE_REGISTER(eng::ConstantMotion)

namespace eng {

void ConstantMotion::onFrame() {
  const float dt = world().time.scaledFrameTime;
  if (dt == 0) return;
  Transform& t = transform();
  const glm::quat turn(glm::radians(angularVelocity * dt));
  if (space == MotionSpace::Local) {
    t.setPosition(t.position() + t.rotation() * (linearVelocity * dt));
    // Multiplying on the right turns about the object's own axes; on the left, as below, about
    // world axes.
    t.localRotation = t.localRotation * turn;
  } else {
    t.setPosition(t.position() + linearVelocity * dt);
    t.setRotation(turn * t.rotation());
  }
}

}  // namespace eng
