#pragma once
// The hit step of the player's weapons and of blasts: the kit reports what was struck in a log
// line, then hands it to the game's hook when one is installed.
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

// The log line "weapon hit /Path (zone)" ("melee hit" for strikes), then hooks().playerWeaponHit.
void resolveWeaponHit(const WeaponHit& hit);

// The log line "explosion hit /Path (zone)", then hooks().explosionHit.
void resolveExplosionHit(const ExplosionHit& hit);

}  // namespace kit
