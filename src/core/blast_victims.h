#pragma once
// Whom one blast has hurt so far. A blast reaches every collider in its radius, and the player or
// a soldier may have several there; each takes the blast's damage once, at the first collider
// reached.
#include <unordered_set>

namespace eng {
class GameObject;
}
class DamageReceiver;

class BlastVictims {
 public:
  // True the first time `victim` is offered.
  bool first(const eng::GameObject& victim) { return hurt_.insert(&victim).second; }
  bool first(const DamageReceiver& receiver);

 private:
  std::unordered_set<const eng::GameObject*> hurt_;  // only compared, within one blast
};
