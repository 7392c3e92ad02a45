#pragma once
// A body of water: a trigger BoxCollider on layer Water. Its surface is the top of the box. The
// player's walker swims while deep enough in it and runs out of breath with the head under.
#include "platform/runtime/component.h"

namespace kit {

class WaterVolume : public eng::Component {
  ENGINE_CLASS(WaterVolume, eng::Component)

  // World height of the surface, metres: the highest corner of the object's box collider.
  float surfaceHeight() const;

  static void bind(eng::Binder<WaterVolume>& b) {
    b.method("surfaceHeight", &WaterVolume::surfaceHeight);
  }

 protected:
  void onCreate() override;
};

}  // namespace kit
