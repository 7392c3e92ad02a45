#pragma once
// A body of water with an event list. Entering it does nothing here (the kit's water volume does
// the swimming); its ActionEvent is raised only when a scene event calls TriggerEvent.
#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"

class ReferenceManager;

class WaterInteract : public eng::Component {
  ENGINE_CLASS(WaterInteract, eng::Component)

  eng::Ref<ReferenceManager> ReferenceManagerInstance;  // on the first frame
  eng::Ref<eng::GameObject> TriggerMesh;                // the visible marker, if any
  eng::EventList ActionEvent;

  void TriggerEvent();

  static void bind(eng::Binder<WaterInteract>& b);

 protected:
  void onFirstFrame() override;
};
