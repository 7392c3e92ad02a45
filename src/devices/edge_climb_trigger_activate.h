#pragma once
// A volume that arms another one: whatever enters it switches triggerToActivate on (a climb
// volume armed only once the player has reached a spot).
#include "platform/physics/collision_listener.h"
#include "platform/runtime/component.h"

namespace eng {
class BoxCollider;
}

class EdgeClimbTriggerActivate : public eng::Component, public eng::CollisionListener {
  ENGINE_CLASS(EdgeClimbTriggerActivate, eng::Component)

  eng::Ref<eng::BoxCollider> triggerToActivate;

  static void bind(eng::Binder<EdgeClimbTriggerActivate>& b);

 protected:
  void onTriggerEnter(eng::Collider& other) override;
};
