#pragma once
// What takes damage in the game: a soldier's hit zone or body, and later drones and breakable
// cameras. The game's kit hooks hand every hit of the player's weapons, of blasts and of soldiers'
// fire to the receiver on the struck collider's object, without knowing what it is.
#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace eng {
class Rigidbody;
}

struct DamageReport {
  float damage = 0;
  glm::vec3 attackDir{0};              // unit, from the attacker towards the struck point
  glm::vec3 attackerPos{0};            // where the attack came from
  eng::Ref<eng::GameObject> attacker;  // the attacking object; empty for a blast or a damage zone
  bool isPlayer = false;               // the player's weapon
  bool isExplosion = false;            // a blast
};

class DamageReceiver : public eng::Component {
  ENGINE_CLASS(DamageReceiver, eng::Component)

  virtual void receiveDamage(const DamageReport& report) = 0;
  // What a hit here hurts: the own object, or for a soldier's hit zone the soldier. A blast hurts
  // each once, however many of its colliders it reaches.
  virtual const eng::GameObject* victim() const { return &gameObject(); }
};
