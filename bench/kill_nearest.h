#pragma once
// The player shoots the living soldier nearest his eyes in the chest, hard enough to kill: the
// game's damage takes it from there (the ragdoll falls, the gun drops, the kill is dispatched).
#include <glm/glm.hpp>

#include "platform/kit/common/hooks.h"
#include "platform/kit/enemies/enemy_ai.h"
#include "platform/kit/enemies/enemy_registry.h"
#include "platform/physics/collider.h"
#include "platform/runtime/world.h"

namespace bench {

inline void killNearestSoldier(eng::World& world, const eng::GameObject& player) {
  const glm::vec3 from = player.transform().position() + glm::vec3(0, 1.6f, 0);
  kit::EnemyAI* nearest = nullptr;
  float best = 0;
  for (const eng::Ref<kit::EnemyAI>& ai : world.service<kit::EnemyRegistry>().live()) {
    if (!ai) continue;
    const float d = glm::distance(ai->transform().position(), from);
    if (!nearest || d < best) best = d, nearest = ai.get();
  }
  if (!nearest) return;
  eng::GameObject* chest = nearest->gameObject().findChild("Chest");
  kit::WeaponHit hit;
  hit.collider = chest->getComponent<eng::Collider>();
  hit.point = chest->transform().position();
  hit.direction = glm::normalize(hit.point - from);
  hit.normal = -hit.direction;
  hit.attackerPosition = from;
  hit.damage = 1000;
  kit::hooks().playerWeaponHit(hit);
}

}  // namespace bench
