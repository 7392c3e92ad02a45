#pragma once
// The player's own body model: its child objects are the body meshes, shown while
// displayVisibleBody is set and hidden otherwise.
#include "platform/runtime/component.h"
#include "platform/runtime/property.h"

namespace kit {

class PlayerBodyModel : public eng::Component {
  ENGINE_CLASS(PlayerBodyModel, eng::Component)

  void setDisplayVisibleBody(bool visible);
  eng::Property<PlayerBodyModel, bool, &PlayerBodyModel::setDisplayVisibleBody> displayVisibleBody{
      this, true};

  static void bind(eng::Binder<PlayerBodyModel>& b) {
    b.field("displayVisibleBody", &PlayerBodyModel::displayVisibleBody);
  }

 protected:
  void onCreate() override { setDisplayVisibleBody(displayVisibleBody); }
};

}  // namespace kit
