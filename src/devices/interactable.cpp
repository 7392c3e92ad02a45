#include "devices/interactable.h"

#include "core/reference_manager.h"
#include "devices/scene_links.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/physics/collider.h"
#include "platform/runtime/require.h"
#include "platform/runtime/world.h"

ENGINE_REGISTER(Interactable)

// Walking into an interactable fires it a moment later, as the use button does at once.
static constexpr float kWalkInDelay = 0.2f;

void Interactable::bind(eng::Binder<Interactable>& b) {
  b.field("interectAbleType", &Interactable::interectAbleType);
  b.field("TriggerMesh", &Interactable::TriggerMesh).optional();
  b.field("ActionEvent", &Interactable::ActionEvent);
  b.field("ReferenceManagerInstance", &Interactable::ReferenceManagerInstance).optional();
  b.field("PlayerComponent", &Interactable::PlayerComponent).optional();
  b.method("TriggerInteractEvent", &Interactable::TriggerInteractEvent);
  b.method("TriggerEvent", &Interactable::TriggerEvent);
}

void Interactable::onFirstFrame() {
  const SceneLinks links = sceneLinks();
  ReferenceManagerInstance = links.registry;
  PlayerComponent = links.player;
}

void Interactable::onTriggerEnter(eng::Collider& other) {
  // The player's body and his trigger capsule may enter in the same step: the first one fires.
  if (other.gameObject().tag() != "Player" || !eng::require<eng::Collider>(gameObject()).enabled())
    return;
  fire(kWalkInDelay);
}

void Interactable::TriggerInteractEvent() {
  fire(0);
}

void Interactable::fire(float delay) {
  if (eng::GameObject* marker = TriggerMesh.get()) world().destroy(marker);
  eng::require<eng::Collider>(gameObject()).setEnabled(false);
  invoke(&Interactable::TriggerEvent, delay);
}

void Interactable::TriggerEvent() {
  ActionEvent.raise();
}
