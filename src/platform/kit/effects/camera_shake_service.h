#pragma once
// One-shot camera shakes on the main camera. Each shake rises over its fade-in, then dies away
// over its fade-out; overlapping shakes add up. The offset is laid over the camera's own local
// position and rotation after every behaviour's frame, so whatever else moves the camera (the
// look controller, crouching) keeps working, and the camera comes back exactly to rest.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/runtime/component.h"

namespace kit {

class CameraShakeService : public eng::Component {
  ENGINE_CLASS(CameraShakeService, eng::Component)

  // The service of the loaded scene: set on creation, empty once it is destroyed.
  static eng::Ref<CameraShakeService> Instance;

  glm::vec3 positionInfluence{0.1f, 0.1f, 0.05f};  // metres of offset per unit of magnitude
  glm::vec3 rotationInfluence{1.5f, 1.5f, 1.0f};   // degrees about x, y, z per unit of magnitude

  // magnitude: strength (1 is a firm hit); roughness: jitters per second; fades in seconds.
  void Shake(float magnitude, float roughness, float fadeIn, float fadeOut);
  int activeShakes() const { return static_cast<int>(shakes_.size()); }

  // Advances the shakes by the frame's scaled time and lays their sum over the main camera.
  void applyToCamera();

  static void bind(eng::Binder<CameraShakeService>& b) {
    b.field("positionInfluence", &CameraShakeService::positionInfluence);
    b.field("rotationInfluence", &CameraShakeService::rotationInfluence);
    b.method("Shake", &CameraShakeService::Shake);
    b.method("activeShakes", &CameraShakeService::activeShakes);
  }

 protected:
  void onCreate() override;
  void onDeactivate() override;
  void onDestroy() override;

 private:
  struct ActiveShake {
    float magnitude, roughness, fadeIn, fadeOut;
    float age = 0;       // seconds of scaled time
    glm::vec3 phase{0};  // per-axis phases, so the axes do not move in step
  };
  void restoreCamera();

  std::vector<ActiveShake> shakes_;
  eng::Ref<eng::GameObject> camera_;  // the camera the offset lies on; empty while at rest
  glm::vec3 restPosition_{0};         // the camera's local pose without the offset
  glm::quat restRotation_{1, 0, 0, 0};
  glm::vec3 writtenPosition_{0};  // what this service last wrote, to tell others' changes apart
  glm::quat writtenRotation_{1, 0, 0, 0};
};

}  // namespace kit
