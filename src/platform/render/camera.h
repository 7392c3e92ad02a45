#pragma once
// A perspective camera's state. The window front end renders through the main camera; headless,
// WorldToScreen places HUD markers.
#include <glm/glm.hpp>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/world.h"

namespace eng {
// Skybox: the camera draws the whole scene. DepthOnly: it draws over the cameras below it, with a
// cleared depth buffer, only what its main camera carries (a weapon camera: the held weapon never
// sinks into a wall).
ENGINE_ENUM(CameraClear, Skybox, DepthOnly)
}  // namespace eng

namespace eng {

class Camera : public Component {
  ENGINE_CLASS(Camera, Component)

  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;   // metres
  float farClip = 1000;    // metres
  float depth = 0;         // among main-camera candidates, the lowest depth wins
  CameraClear clearFlags = CameraClear::Skybox;

  // The screen the front end draws to, in pixels (headless: the size WorldToScreen assumes).
  static glm::vec2 screenSize;

  // The enabled camera on an active object tagged "MainCamera" with the lowest depth (the
  // earliest activated on a tie); nullptr when there is none.
  static Camera* main();

  // Pixels from the bottom-left corner of the screen (x right, y up); z is the distance in front
  // of the camera along its forward axis (0 or below: the point is not in front).
  glm::vec3 WorldToScreen(const glm::vec3& world) const;

  static void bind(Binder<Camera>& b);

 protected:
  void onActivate() override;
  void onDeactivate() override;
  void onDestroy() override;
};

// The cameras active in a world, in activation order.
class ActiveCameras : public WorldService {
 public:
  explicit ActiveCameras(World&) {}
  void add(Camera& camera) { cameras_.emplace_back(&camera); }
  void remove(Camera& camera);
  // Live ones only; references to destroyed cameras read empty and are dropped.
  const std::vector<Ref<Camera>>& all();

 private:
  std::vector<Ref<Camera>> cameras_;
};

}  // namespace eng
