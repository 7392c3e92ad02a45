/*
 * Enables a linked box collider when any collider enters; nothing here disables it again, and the
 * link must be set.
 */
#include "devices/edge_climb_trigger_activate.h"

#include "platform/physics/box_collider.h"

ENGINE_REGISTER(EdgeClimbTriggerActivate)

void EdgeClimbTriggerActivate::bind(eng::Binder<EdgeClimbTriggerActivate>& b) {
  b.field("triggerToActivate", &EdgeClimbTriggerActivate::triggerToActivate);
}

void EdgeClimbTriggerActivate::onTriggerEnter(eng::Collider&) {
  triggerToActivate->setEnabled(true);
}
