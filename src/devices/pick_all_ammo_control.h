#pragma once
// Collects a set of ammunition pickups at once (an ammunition crate's use).
#include <vector>

#include "platform/runtime/component.h"

namespace kit {
class AmmoPickupItem;
}

class PickAllAmmoControl : public eng::Component {
  ENGINE_CLASS(PickAllAmmoControl, eng::Component)

  std::vector<eng::Ref<kit::AmmoPickupItem>> AmmoPickups;

  // Collects each pickup in array order; one already collected (walked over) is passed by.
  void PickAllAmmo();

  static void bind(eng::Binder<PickAllAmmoControl>& b);
};
