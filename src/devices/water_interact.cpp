/*
 * Passes each call of TriggerEvent straight on to the listeners of ActionEvent, while the registry
 * link cached on the first frame plays no part in that.
 */
#include "devices/water_interact.h"

#include "core/reference_manager.h"

ENGINE_REGISTER(WaterInteract)

void WaterInteract::bind(eng::Binder<WaterInteract>& b) {
  b.field("ReferenceManagerInstance", &WaterInteract::ReferenceManagerInstance).optional();
  b.field("TriggerMesh", &WaterInteract::TriggerMesh).optional();
  b.field("ActionEvent", &WaterInteract::ActionEvent);
  b.method("TriggerEvent", &WaterInteract::TriggerEvent);
}

void WaterInteract::onFirstFrame() {
  ReferenceManagerInstance = ReferenceManager::Instance;
}

void WaterInteract::TriggerEvent() {
  ActionEvent.raise();
}
