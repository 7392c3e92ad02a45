#pragma once
// Names the part of a body that a collider stands for ("head", "chest", ...). The hit step of the
// player's weapons and of blasts reports the zone of the collider it struck (and registers the
// class, in hit_report.cpp).
#include <string>

#include "platform/runtime/component.h"

namespace kit {

class HitZone : public eng::Component {
  ENGINE_CLASS(HitZone, eng::Component)

  std::string zone;

  static void bind(eng::Binder<HitZone>& b) { b.field("zone", &HitZone::zone); }
};

}  // namespace kit
