#pragma once
// What a blow to a drone carries: its kind, how much, where and from which way it struck, and who
// dealt it. Senders fill in what they know; an amount alone is a blow of kind None.
#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace drones {

ENGINE_ENUM(DamageKind, None, Melee, Bullet, Laser, Explosion)

struct DamageMessage {
  DamageKind kind = DamageKind::None;
  float amount = 0;                      // hit points
  glm::vec3 point{0};                    // world space, where it struck
  glm::vec3 normal{0};                   // of the struck surface
  glm::vec3 direction{0};                // the way the blow travelled (unit, or zero when unknown)
  eng::Ref<eng::GameObject> instigator;  // who dealt it; empty when unknown

  static void bind(eng::RecordBinder<DamageMessage>& b) {
    b.field("kind", &DamageMessage::kind);
    b.field("amount", &DamageMessage::amount);
    b.field("point", &DamageMessage::point);
    b.field("normal", &DamageMessage::normal);
    b.field("direction", &DamageMessage::direction);
    b.field("instigator", &DamageMessage::instigator).optional();
  }
};

}  // namespace drones
