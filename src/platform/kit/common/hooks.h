#pragma once
// The places where the game may replace or extend a step of the first-person kit; while a hook is
// empty the kit does its own default, named below. The game installs its hooks at start-up.
//
// The kit's behaviours hold no game state. What the game keeps about a soldier (its side, whether
// the player has hurt it, when it was last hit, whether it is a security camera's soldier, the
// game's spawner and damage behaviour) goes on the game's own components on the soldier's object,
// next to its EnemyAI, and those hear of the kit's events through these hooks.
#include <functional>
#include <glm/glm.hpp>

#include "platform/runtime/handle.h"

namespace eng {
class Collider;
class GameObject;
}  // namespace eng

namespace kit {

class FirstPersonPlayer;
class WeaponPickupItem;
class AmmoPickupItem;
class LookController;
class Grenade;
class Explosive;

// What the player's shot or melee strike hit.
struct WeaponHit {
  eng::Collider* collider = nullptr;  // the struck collider
  glm::vec3 point{0};
  glm::vec3 normal{0};
  glm::vec3 direction{0};  // attack direction (unit)
  glm::vec3 attackerPosition{0};
  float damage = 0;
  bool melee = false;
};

// What a soldier's shot struck: a collider of another soldier.
struct EnemyShotHit {
  eng::Collider* collider = nullptr;   // the struck collider
  eng::GameObject* shooter = nullptr;  // the soldier who fired
  glm::vec3 point{0};
  glm::vec3 direction{0};  // unit, from the shooter's eyes
  glm::vec3 shooterPosition{0};
  float damage = 0;
};

// What a blast reached: one collider inside its radius.
struct ExplosionHit {
  eng::Collider* collider = nullptr;
  Explosive* explosive = nullptr;  // the one that went off
  glm::vec3 center{0};             // where it went off
  float distance = 0;              // metres from the centre to the collider's object
  float falloff = 0;               // 1 at the centre down to 0 at the radius
  float damage = 0;                // the explosive's damage × falloff
};

struct Hooks {
  // The player's hit points reached 0 (once per life). Default: the kit reloads the scene after a
  // fade.
  std::function<void(FirstPersonPlayer&)> playerDeath;
  // A thrown grenade was created. Default: nothing.
  std::function<void(Grenade&)> grenadeThrown;
  // The look controller's first frame, before its own start-up. Default: keeps its sensitivity.
  std::function<void(LookController&)> lookControllerFirstFrame;
  // A landing after a fall: may fall damage apply? Default: yes (outside water).
  std::function<bool()> fallDamageAllowed;
  // The amount an ammunition pickup adds to the weapon of `weaponNumber`. Default: `ownAmount`.
  std::function<int(int weaponNumber, int ownAmount)> ammoPickupAmount;
  // The player's weapon struck something, after the kit has reported it (log line). Default:
  // nothing more.
  std::function<void(const WeaponHit&)> playerWeaponHit;
  // A soldier's shot struck another soldier, after the kit has reported it (log line). Default:
  // nothing more.
  std::function<void(const EnemyShotHit&)> enemyShotHit;
  // The player collects a weapon pickup. Default: the kit gives the weapon and removes the pickup.
  std::function<void(WeaponPickupItem&)> weaponPickupCollected;
  // A blast reached a collider (once per collider in its radius), after the kit has reported it
  // (log line). Default: nothing more.
  std::function<void(const ExplosionHit&)> explosionHit;
};

// The process's hooks, empty until the game fills them.
Hooks& hooks();

}  // namespace kit
