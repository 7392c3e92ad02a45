#include "app/console/shoot_command.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/console/console_error.h"
#include "app/console/target.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/player/look_controller.h"
#include "platform/kit/player/touch_input.h"
#include "platform/kit/weapons/grenade_thrower.h"
#include "platform/kit/weapons/hit_report.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/physics/collider.h"
#include "platform/runtime/world.h"

namespace app {

namespace {

constexpr std::string_view kShootUsage = "shoot TARGET";
constexpr float kAttackTimeout = 3;  // seconds of frames to wait for the weapon to attack
constexpr int kAimPasses = 2;        // a second pass corrects for a camera off the turning axis

// The middle of the object's collider when it has one, else its position.
glm::vec3 centreOf(const eng::GameObject& object) {
  if (const auto* collider = object.getComponent<eng::Collider>())
    return object.transform().worldMatrix() * glm::vec4(collider->center, 1);
  return object.transform().position();
}

kit::LookController& lookOf(Session& s) {
  auto* player = s.world.findObjectOfType<kit::FirstPersonPlayer>();
  if (!player)
    throw ConsoleError(
        "there is no FirstPersonPlayer in the loaded scene; load a scene that includes "
        "kit/Player.json");
  auto* look = player->gameObject().getComponentInChildren<kit::LookController>();
  if (!look || !look->isActiveAndEnabled() || look->sensitivity == 0)
    throw ConsoleError(
        fmt::format("the player {} has no enabled LookController with a sensitivity "
                    "above 0 to aim with",
                    player->gameObject().path()));
  return *look;
}

// Turns the look controller towards `point` the way a drag would, a frame per pass.
void aimAt(Session& s, kit::LookController& look, const glm::vec3& point) {
  for (int pass = 0; pass < kAimPasses; ++pass) {
    const glm::vec3 way = point - look.transform().position();
    const float length = glm::length(way);
    if (length < 1e-4f) return;
    const float yaw = glm::degrees(std::atan2(way.x, way.z));
    const float pitch = glm::degrees(std::asin(std::clamp(-way.y / length, -1.0f, 1.0f)));
    look.lookDelta = glm::vec2(std::remainder(yaw - look.yaw(), 360.0f), look.pitch() - pitch) /
                     look.sensitivity;
    s.world.step(s.options.frameTime);
  }
}

kit::WeaponSlot& weaponInHand(Session& s, kit::WeaponInventory& inventory) {
  for (float waited = 0; inventory.switching() && waited < kAttackTimeout;
       waited += s.options.frameTime)
    s.world.step(s.options.frameTime);
  kit::WeaponSlot* slot = inventory.currentSlot();
  if (!slot || !slot->gameObject().activeInHierarchy())
    throw ConsoleError(fmt::format("the player holds no weapon: {} has none in hand at position {}",
                                   inventory.gameObject().path(), inventory.currentWeapon));
  return *slot;
}

std::string describeAttack(const kit::WeaponSlot& slot) {
  if (slot.getComponent<kit::GrenadeThrower>()) return "threw a grenade";
  std::string struck;
  for (const kit::Strike& strike : slot.lastStrikes())
    if (strike.object) struck += (struck.empty() ? "" : ", ") + kit::describe(strike);
  return struck.empty() ? "miss" : "hit " + struck;
}

Output shoot(Session& s, Args args) {
  const Target target = resolveTarget(s.world, args[0].text);
  eng::GameObject* object = target.object();
  if (!object)
    throw ConsoleError(
        fmt::format("'{}' is not an object, a component or a reference to one", target.text));
  kit::LookController& look = lookOf(s);
  kit::WeaponInventory* inventory = kit::WeaponInventory::ofPlayer();
  if (!inventory)
    throw ConsoleError("the player has no WeaponInventory; kit/Weapons.json provides one");
  aimAt(s, look, centreOf(*object));
  kit::WeaponSlot& slot = weaponInHand(s, *inventory);
  const eng::Ref<kit::WeaponSlot> held = &slot;
  const int before = slot.attacks();
  kit::TouchInput::Press("Fire");
  for (float waited = 0; held && held->attacks() == before && waited < kAttackTimeout;
       waited += s.options.frameTime)
    s.world.step(s.options.frameTime);
  kit::TouchInput::Release("Fire");
  s.world.step(s.options.frameTime);  // the trigger is let go
  if (!held) throw ConsoleError("the weapon in hand was destroyed while firing");
  if (held->attacks() == before)
    throw ConsoleError(fmt::format(
        "{} did not fire within {} s (rounds in the magazine {}, reserve {}, reloading {}, "
        "time scale {})",
        held->gameObject().path(), kAttackTimeout, held->bulletsLeft, held->ammo,
        held->reloading() ? "yes" : "no", s.world.time.timeScale));
  return describeAttack(*held);
}

constexpr Command kCommands[] = {
    {"shoot", "", kShootUsage,
     "aims the player's camera at TARGET's centre and fires the weapon in hand once; prints "
     "`hit /Path zone` (each object struck) or `miss`",
     1, 1, shoot},
};

}  // namespace

std::span<const Command> shootCommands() {
  return kCommands;
}

}  // namespace app
