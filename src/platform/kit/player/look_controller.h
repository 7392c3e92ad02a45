#pragma once
// Looking around: yaw turns the player root (the camera's parent), pitch tilts the camera, limited
// to pitchLimit degrees up and down. The controller keeps the yaw and pitch itself and writes both
// rotations every frame while enabled; after moving or turning the player from outside, call
// ResetLookRotation so that looking continues from where the camera now points.
#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace kit {

class LookController : public eng::Component {
  ENGINE_CLASS(LookController, eng::Component)

  float sensitivity = 1;  // multiplies lookDelta
  float pitchLimit = 85;  // degrees above and below level
  glm::vec2 lookDelta{
      0};  // degrees to turn this frame before sensitivity (x right, y up); consumed

  // Takes the yaw and pitch from the camera's current world rotation (roll is dropped): the view
  // stays as it is and the next turn starts from it.
  void ResetLookRotation();
  float yaw() const { return yaw_; }      // degrees, clockwise seen from above; 0 looks along +Z
  float pitch() const { return pitch_; }  // degrees, positive looks down

  static void bind(eng::Binder<LookController>& b) {
    b.field("sensitivity", &LookController::sensitivity);
    b.field("pitchLimit", &LookController::pitchLimit);
    b.field("lookDelta", &LookController::lookDelta);
    b.method("ResetLookRotation", &LookController::ResetLookRotation);
    b.method("yaw", &LookController::yaw);
    b.method("pitch", &LookController::pitch);
  }

 protected:
  void onActivate() override;
  void onFirstFrame() override;
  void onFrame() override;

 private:
  void applyRotation();

  float yaw_ = 0;
  float pitch_ = 0;
  bool started_ = false;
};

}  // namespace kit
