#pragma once
// A thing the player can use: a door, a terminal, a pickup, a ladder, a jump point. It fires
// once, when the player walks into it or aims at it and presses the use button: its marker goes,
// its collider (both trigger volume and the use ray's target, on an object tagged
// "Interactable") is switched off, and its ActionEvent is raised.
#include "devices/interactable_type.h"
#include "platform/physics/collision_listener.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"

namespace kit {
class FirstPersonPlayer;
}

class ReferenceManager;

class Interactable : public eng::Component, public eng::CollisionListener {
  ENGINE_CLASS(Interactable, eng::Component)

  InteractableType interectAbleType = InteractableType::Door;
  eng::Ref<eng::GameObject> TriggerMesh;  // the visible marker of the interaction point
  eng::EventList ActionEvent;

  // On the first frame.
  eng::Ref<ReferenceManager> ReferenceManagerInstance;
  eng::Ref<kit::FirstPersonPlayer> PlayerComponent;

  // The use button: fires on the next delayed-call tick.
  void TriggerInteractEvent();
  void TriggerEvent();

  static void bind(eng::Binder<Interactable>& b);

 protected:
  void onFirstFrame() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  void fire(float delay);
};
