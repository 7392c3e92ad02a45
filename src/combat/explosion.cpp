/*
 * Works the whole blast out in one pass at activation: a sphere query limited to effectLayers
 * fills hits, then each solid collider is treated in turn for player damage, receiver damage and
 * push. A BlastVictims local to the call keeps an object with several colliders from being hurt
 * twice, while pushes are applied per collider. targetHealth and targetRigidbody are overwritten
 * for each collider treated.
 */
#include "combat/explosion.h"

#include <fmt/format.h>

#include <algorithm>

#include "combat/character_damage.h"
#include "combat/location_damage.h"
#include "core/blast_victims.h"
#include "core/damage_receiver.h"
#include "devices/layer_list.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER(Explosion)

void Explosion::bind(eng::Binder<Explosion>& b) {
  b.field("effectRadius", &Explosion::effectRadius).range(0, 1000);
  b.field("effectDamage", &Explosion::effectDamage);
  b.field("effectForce", &Explosion::effectForce);
  b.field("effectLayers", &Explosion::effectLayers);
  b.field("hits", &Explosion::hits);
  b.field("targetRigidbody", &Explosion::targetRigidbody).optional();
  b.field("targetHealth", &Explosion::targetHealth).optional();
}

// The curve is flat near the centre: with radius 5, a distance of 2.5 gives 1 - 6.25 / 25 = 0.75.
// The early return keeps a zero radius out of the division.
float Explosion::falloff(float distance, float radius) {
  if (radius <= 0) return 0;
  return std::clamp(1 - distance * distance / (radius * radius), 0.0f, 1.0f);
}

void Explosion::onActivate() {
  const glm::vec3 center = transform().position();
  hits.clear();
  for (eng::Collider* collider :
       eng::Physics::OverlapSphere(center, effectRadius, layerMaskOf(effectLayers)))
    hits.emplace_back(collider);
  BlastVictims victims;
  for (const eng::Ref<eng::Collider>& found : hits) {
    eng::Collider* collider = found.get();
    if (!collider || collider->isTrigger) continue;
    eng::GameObject& object = collider->gameObject();
    if (auto* player = object.getComponent<kit::FirstPersonPlayer>();
        player && victims.first(object)) {
      eng::Log::info(fmt::format("Explosion: the player takes {} damage", effectDamage),
                     &gameObject());
      player->DamagePlayer(effectDamage, nullptr, false);
    }
    targetHealth = object.getComponent<DamageReceiver>();
    targetRigidbody = collider->attachedRigidbody();
    const glm::vec3 offset = object.transform().position() - center;
    const float a = falloff(glm::length(offset), effectRadius);
    DamageReceiver* health = targetHealth.get();
    const bool soldier =
        dynamic_cast<LocationDamage*>(health) || dynamic_cast<CharacterDamage*>(health);
    // first() is asked last because asking also records: a soldier, or a collider without a
    // receiver, leaves no entry.
    if (health && !soldier && victims.first(*health))
      health->receiveDamage(
          {a * effectDamage, -transform().forward(), center, nullptr, false, true});
    // The offset is not normalised: 2.5 m to the side at radius 5 and force 5 gives 2.5 * 0.75 * 5
    // = 9.375, and a body exactly at the centre gets no push.
    if (eng::Rigidbody* body = targetRigidbody.get())
      body->AddForce(glm::vec3(offset.x, 0, offset.z) * a * effectForce, eng::ForceMode::Impulse);
  }
}
