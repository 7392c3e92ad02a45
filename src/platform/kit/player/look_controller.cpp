/*
 * Turns accumulated look input into two stored angles and writes them out as rotations. Each frame
 * onFrame adds lookDelta to yaw_ and pitch_, clears it and calls applyRotation; ResetLookRotation
 * goes the other way and reads the angles back from the camera.
 */
#include "platform/kit/player/look_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/common/hooks.h"

ENGINE_REGISTER(kit::LookController)

namespace kit {

namespace {

// Gives the equivalent angle from -180 to 180, so yaw stays small however long the player turns:
// 190 becomes -170.
float wrapDegrees(float degrees) {
  return std::remainder(degrees, 360.0f);
}

}  // namespace

void LookController::onActivate() {
  // Re-enabled after a cutscene or a staged device scene: continue from where the camera is now.
  if (started_) ResetLookRotation();
}

void LookController::onFirstFrame() {
  if (hooks().lookControllerFirstFrame) hooks().lookControllerFirstFrame(*this);
  started_ = true;
  ResetLookRotation();
}

void LookController::ResetLookRotation() {
  const glm::vec3 f = transform().forward();
  yaw_ = glm::degrees(std::atan2(f.x, f.z));
  pitch_ =
      std::clamp(glm::degrees(std::asin(std::clamp(-f.y, -1.0f, 1.0f))), -pitchLimit, pitchLimit);
  applyRotation();
}

void LookController::onFrame() {
  yaw_ = wrapDegrees(yaw_ + lookDelta.x * sensitivity);
  pitch_ = std::clamp(pitch_ - lookDelta.y * sensitivity, -pitchLimit, pitchLimit);
  lookDelta = glm::vec2(0);
  applyRotation();
}

void LookController::applyRotation() {
  const glm::quat yaw = glm::angleAxis(glm::radians(yaw_), glm::vec3(0, 1, 0));
  const glm::quat pitch = glm::angleAxis(glm::radians(pitch_), glm::vec3(1, 0, 0));
  if (eng::GameObject* root = transform().parent()) root->transform().setRotation(yaw);
  transform().setRotation(yaw * pitch);
}

}  // namespace kit
