#pragma once
// A one-shot trigger volume: when the player enters it, its object goes inactive and its
// ActionEvent is raised a moment later. Scene events may also fire it (TriggerInteractEvent),
// which leaves it in place.
#include "platform/physics/collision_listener.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"

namespace kit {
class FirstPersonPlayer;
}

class ReferenceManager;

class TriggerAction : public eng::Component, public eng::CollisionListener {
  ENGINE_CLASS(TriggerAction, eng::Component)

  eng::EventList ActionEvent;

  // On the first frame.
  eng::Ref<ReferenceManager> ReferenceManagerInstance;
  eng::Ref<kit::FirstPersonPlayer> PlayerComponent;

  void TriggerInteractEvent();
  void TriggerEvent();

  static void bind(eng::Binder<TriggerAction>& b);

 protected:
  void onFirstFrame() override;
  void onTriggerEnter(eng::Collider& other) override;
};
