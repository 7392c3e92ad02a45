/*
 * Sums the running shakes into one offset and lays it over the main camera. Shake queues a shake,
 * ShakeFrame calls applyToCamera once a frame, and restoreCamera takes the offset off again. The
 * rest pose and the last written pose are kept side by side: a camera that differs from the
 * written pose was moved by something else, so its rest pose is taken anew.
 */
#include "platform/kit/effects/camera_shake_service.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/render/camera.h"
#include "platform/runtime/callback_guard.h"

ENGINE_REGISTER(kit::CameraShakeService)

namespace kit {

eng::Ref<CameraShakeService> CameraShakeService::Instance;

namespace {

// Runs the shake after every behaviour's frame, whatever order the behaviours run in.
class ShakeFrame : public eng::WorldService {
 public:
  explicit ShakeFrame(eng::World&) {}
  void frame() override {
    CameraShakeService* service = CameraShakeService::Instance.get();
    if (service && service->isActiveAndEnabled())
      eng::guarded(service, "Shake", [service] { service->applyToCamera(); });
  }
};

// A smooth wobble in -1..1: two sines at unrelated rates.
float wobble(float cycles, float phase) {
  const float turn = glm::two_pi<float>();
  // The weights add up to 1, which keeps the sum within -1..1.
  return 0.6f * std::sin(turn * cycles + phase) +
         0.4f * std::sin(turn * 2.37f * cycles + 1.7f * phase);
}

// 0..1: rises over the fade-in, then falls over the fade-out.
float envelope(float age, float fadeIn, float fadeOut) {
  // With a fade-in of 0 this test fails, so nothing is divided by zero and the shake starts at
  // full strength. With fades of 0.1 and 0.4, age 0.3 gives 0.5.
  if (age < fadeIn) return age / fadeIn;
  if (fadeOut <= 0) return 0;
  return std::clamp(1 - (age - fadeIn) / fadeOut, 0.0f, 1.0f);
}

}  // namespace

void CameraShakeService::onCreate() {
  Instance = this;
  world().service<ShakeFrame>();
}

void CameraShakeService::onDeactivate() {
  shakes_.clear();
  restoreCamera();
}

void CameraShakeService::onDestroy() {
  restoreCamera();
  if (Instance == this) Instance.reset();
}

void CameraShakeService::Shake(float magnitude, float roughness, float fadeIn, float fadeOut) {
  // Written as a negation so that a NaN magnitude is refused too.
  if (!(magnitude > 0) || !isActiveAndEnabled()) return;
  ActiveShake shake{magnitude, std::max(roughness, 0.0f), std::max(fadeIn, 0.0f),
                    std::max(fadeOut, 0.0f)};
  const float turn = glm::two_pi<float>();
  shake.phase = {world().randomRange(0.0f, turn), world().randomRange(0.0f, turn),
                 world().randomRange(0.0f, turn)};
  shakes_.push_back(shake);
}

void CameraShakeService::applyToCamera() {
  const float dt = world().time.scaledFrameTime;
  for (ActiveShake& s : shakes_) s.age += dt;
  std::erase_if(shakes_, [](const ActiveShake& s) { return s.age >= s.fadeIn + s.fadeOut; });

  eng::Camera* main = eng::Camera::main();
  eng::GameObject* camera = main ? &main->gameObject() : nullptr;
  // When the main camera changes, the old one is put back before the new one is touched.
  if (camera != camera_.get()) restoreCamera();
  if (shakes_.empty()) {
    restoreCamera();
    return;
  }
  if (!camera) return;

  eng::Transform& t = camera->transform();
  // Something else placed the camera since the last write: that is its new rest pose.
  if (!camera_ || t.localPosition != writtenPosition_) restPosition_ = t.localPosition;
  // Position and rotation are judged apart, so a behaviour that only turns the camera leaves the
  // stored rest position alone.
  if (!camera_ || t.localRotation != writtenRotation_) restRotation_ = t.localRotation;
  camera_ = camera;

  glm::vec3 position(0), degrees(0);
  for (const ActiveShake& s : shakes_) {
    const float strength = s.magnitude * envelope(s.age, s.fadeIn, s.fadeOut);
    const float cycles = s.age * s.roughness;
    const glm::vec3 n(wobble(cycles, s.phase.x), wobble(cycles, s.phase.y),
                      wobble(cycles, s.phase.z));
    position += n * strength * positionInfluence;
    // The axes are shuffled so that the turn about an axis does not follow the shift along it.
    degrees += glm::vec3(n.y, n.z, n.x) * strength * rotationInfluence;
  }
  // Built from the rest pose, not the current one; otherwise the offsets would pile up frame after
  // frame.
  t.localPosition = writtenPosition_ = restPosition_ + position;
  t.localRotation = writtenRotation_ = restRotation_ * glm::quat(glm::radians(degrees));
}

// Puts the camera back at rest, unless something else has placed it since the last write.
void CameraShakeService::restoreCamera() {
  if (eng::GameObject* camera = camera_.get()) {
    eng::Transform& t = camera->transform();
    if (t.localPosition == writtenPosition_) t.localPosition = restPosition_;
    if (t.localRotation == writtenRotation_) t.localRotation = restRotation_;
  }
  camera_.reset();
}

}  // namespace kit
