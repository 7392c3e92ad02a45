/*
 * Turns a struck collider into an object and zone name, logs it, and passes the full hit on to the
 * game's hook if there is one. Weapon and explosion hits share the same line format and differ in
 * the leading word and the hook.
 */
#include "platform/kit/weapons/hit_report.h"

#include <fmt/format.h>

#include "platform/kit/common/layers.h"
#include "platform/kit/weapons/hit_zone.h"
#include "platform/physics/collider.h"
#include "platform/runtime/log.h"

// HitZone has no code of its own; the hit step that reads it registers it.
ENGINE_REGISTER(kit::HitZone)

namespace kit {

namespace {

// A strike on /Guard with zone head gives "weapon hit /Guard (head)".
std::string reportLine(std::string_view what, const Strike& strike) {
  const std::string& path = strike.object->path();
  return strike.zone.empty() ? fmt::format("{} hit {}", what, path)
                             : fmt::format("{} hit {} ({})", what, path, strike.zone);
}

}  // namespace

Strike strikeOf(const eng::Collider& collider) {
  // Looks on the collider's own object, so a HitZone placed only on a parent does not count.
  const HitZone* zone = collider.getComponent<HitZone>();
  return {&collider.gameObject(), zone ? zone->zone : std::string()};
}

bool isEnemy(const eng::Collider& collider) {
  const int layer = collider.gameObject().layer();
  return layer == layers::Enemy || layer == layers::EnemyHitZone;
}

std::string describe(const Strike& strike) {
  const std::string& path = strike.object->path();
  return strike.zone.empty() ? path : fmt::format("{} {}", path, strike.zone);
}

void resolveWeaponHit(const WeaponHit& hit) {
  // Logged before the hook runs, so the line appears with or without one.
  eng::Log::info(reportLine(hit.melee ? "melee" : "weapon", strikeOf(*hit.collider)));
  if (hooks().playerWeaponHit) hooks().playerWeaponHit(hit);
}

void resolveExplosionHit(const ExplosionHit& hit) {
  eng::Log::info(reportLine("explosion", strikeOf(*hit.collider)));
  if (hooks().explosionHit) hooks().explosionHit(hit);
}

}  // namespace kit
