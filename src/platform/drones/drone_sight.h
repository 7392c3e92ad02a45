#pragma once
// A drone's eyes: every sightInterval seconds it looks for its target from its own object's
// position. It sees the target within sightRange, inside fieldOfView about the drone's facing
// (yaw only, so a drone sees above and below it alike), on a clear line (level geometry and the
// player's body complete it; other drones and soldiers do not block it). A dead player is not
// seen.
#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace drones {

class DroneSight : public eng::Component {
  ENGINE_CLASS(DroneSight, eng::Component)

  eng::Ref<eng::GameObject> target;
  float targetHeight = 0.45f;  // metres above the target's body middle where it looks
  float sightRange = 20;       // metres
  float fieldOfView = 360;     // degrees, the whole cone about the facing
  float sightInterval = 0.2f;  // seconds between looks

  // As of the last look.
  bool seesTarget() const { return sees_; }
  glm::vec3 lastSeenPosition() const { return lastSeen_; }
  double lastSeenTime() const { return lastSeenTime_; }  // game time; -1 never
  // Where on the target it looks and aims.
  glm::vec3 aimPoint() const;
  // Looks now.
  void Look();

  static void bind(eng::Binder<DroneSight>& b);

 protected:
  void onPhysicsStep() override;
  void onDeactivate() override;

 private:
  bool inSight(const eng::GameObject& t) const;

  bool sees_ = false;
  glm::vec3 lastSeen_{0};
  double lastSeenTime_ = -1;
  float nextLook_ = 0;  // seconds
};

}  // namespace drones
