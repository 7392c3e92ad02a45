#pragma once
// Moves and turns its object at a constant rate every frame while enabled, on scaled game time.
#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace eng {
// Local: velocities along and about the object's own axes; World: along and about world axes.
ENGINE_ENUM(MotionSpace, Local, World)
}  // namespace eng

namespace eng {

class ConstantMotion : public Component {
  ENGINE_CLASS(ConstantMotion, Component)

  glm::vec3 linearVelocity{0.0f};   // metres per second
  glm::vec3 angularVelocity{0.0f};  // Euler degrees per second
  MotionSpace space = MotionSpace::Local;

  static void bind(Binder<ConstantMotion>& b) {
    b.field("linearVelocity", &ConstantMotion::linearVelocity);
    b.field("angularVelocity", &ConstantMotion::angularVelocity);
    b.field("space", &ConstantMotion::space);
  }

 protected:
  void onFrame() override;
};

}  // namespace eng
