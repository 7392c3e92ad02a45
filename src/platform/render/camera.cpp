/*
 * Tracks the active cameras of a world and projects world points to screen pixels. Activation adds
 * a camera to the world's ActiveCameras list, and deactivation or destruction takes it out. main()
 * picks from that list on every call, so a changed tag or depth counts at once.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

ENGINE_REGISTER(eng::Camera)

namespace eng {

glm::vec2 Camera::screenSize{1280, 720};

void Camera::bind(Binder<Camera>& b) {
  b.field("fieldOfView", &Camera::fieldOfView);
  b.field("nearClip", &Camera::nearClip);
  b.field("farClip", &Camera::farClip);
  b.field("depth", &Camera::depth);
  b.field("clearFlags", &Camera::clearFlags);
  b.staticField("screenSize", &Camera::screenSize);
  b.method("WorldToScreen", &Camera::WorldToScreen);
}

void ActiveCameras::remove(Camera& camera) {
  std::erase_if(cameras_, [&](const Ref<Camera>& c) { return c.get() == &camera || !c; });
}

// Prunes before returning, which lets main() dereference each entry without a null check.
const std::vector<Ref<Camera>>& ActiveCameras::all() {
  std::erase_if(cameras_, [](const Ref<Camera>& c) { return !c; });
  return cameras_;
}

void Camera::onActivate() {
  world().service<ActiveCameras>().add(*this);
}
void Camera::onDeactivate() {
  world().service<ActiveCameras>().remove(*this);
}
void Camera::onDestroy() {
  world().service<ActiveCameras>().remove(*this);
}

Camera* Camera::main() {
  if (!World::exists()) return nullptr;
  Camera* best = nullptr;
  for (const Ref<Camera>& ref : World::current().service<ActiveCameras>().all()) {
    Camera* c = ref.get();
    if (!c->isActiveAndEnabled() || c->gameObject().tag() != "MainCamera") continue;
    // Strict comparison keeps the earlier camera when depths are equal.
    if (!best || c->depth < best->depth) best = c;
  }
  return best;
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& world) const {
  const Transform& t = transform();
  const glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
  // A point in the camera's plane projects to infinity; nudge it so the result stays finite.
  const float z = std::abs(local.z) < 1e-6f ? std::copysign(1e-6f, local.z) : local.z;
  // With 60 degrees at 1280x720, halfHeight is about 0.577 and halfWidth 1.026; a point 10 m
  // straight ahead gives (640, 360, 10).
  const float halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f);
  const float halfWidth = halfHeight * screenSize.x / screenSize.y;
  const float ndcX = local.x / (z * halfWidth);
  const float ndcY = local.y / (z * halfHeight);
  // Returns the true z, not the nudged one; behind the camera x and y come out mirrored, so check
  // z first.
  return {(ndcX + 1) * 0.5f * screenSize.x, (ndcY + 1) * 0.5f * screenSize.y, local.z};
}

}  // namespace eng
