/*
 * Raises ActionEvent a short delay after a firing, which is either the player entering the volume
 * or a call of TriggerInteractEvent. Only the volume path switches the object off. Both paths end
 * in TriggerEvent, which a scene can also call directly to raise the event with no delay.
 */
#include "devices/trigger_action.h"

#include "core/reference_manager.h"
#include "devices/scene_links.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/physics/collider.h"

ENGINE_REGISTER(TriggerAction)

static constexpr float kActionDelay = 0.2f;  // seconds from the firing to the event

void TriggerAction::bind(eng::Binder<TriggerAction>& b) {
  b.field("ActionEvent", &TriggerAction::ActionEvent);
  b.field("ReferenceManagerInstance", &TriggerAction::ReferenceManagerInstance).optional();
  b.field("PlayerComponent", &TriggerAction::PlayerComponent).optional();
  b.method("TriggerInteractEvent", &TriggerAction::TriggerInteractEvent);
  b.method("TriggerEvent", &TriggerAction::TriggerEvent);
}

void TriggerAction::onFirstFrame() {
  const SceneLinks links = sceneLinks();
  ReferenceManagerInstance = links.registry;
  PlayerComponent = links.player;
}

void TriggerAction::onTriggerEnter(eng::Collider& other) {
  // The player's body and his trigger capsule may enter in the same step: the first one fires.
  if (other.gameObject().tag() != "Player" || !gameObject().activeInHierarchy()) return;
  // Must happen within this call: the player's second collider then fails the activeInHierarchy
  // test above and queues no second event.
  gameObject().setActive(false);
  invoke(&TriggerAction::TriggerEvent, kActionDelay);
}

void TriggerAction::TriggerInteractEvent() {
  invoke(&TriggerAction::TriggerEvent, kActionDelay);
}

void TriggerAction::TriggerEvent() {
  ActionEvent.raise();
}
