#pragma once
// The hit step of the player's weapons and of blasts: what was struck goes to the game's hook when
// one is installed; otherwise the kit reports it in a log line.
#include <string>

#include "platform/kit/common/hooks.h"
#include "platform/runtime/handle.h"

namespace kit {

// The object a collider belongs to and the zone its HitZone names (empty without one).
struct Strike {
  eng::Ref<eng::GameObject> object;
  std::string zone;
};

Strike strikeOf(const eng::Collider& collider);

// The collider is an enemy's (its object on the enemy or enemy hit-zone layer).
bool isEnemy(const eng::Collider& collider);

// "/Path zone", or "/Path" without a zone.
std::string describe(const Strike& strike);

// hooks().playerWeaponHit, or the log line "weapon hit /Path (zone)" ("melee hit" for strikes).
void resolveWeaponHit(const WeaponHit& hit);

// hooks().explosionHit, or the log line "explosion hit /Path (zone)".
void resolveExplosionHit(const ExplosionHit& hit);

}  // namespace kit
