/*
 * Plays one shot as a player would: it turns the camera onto the target's centre, waits for a
 * weapon to be in hand, holds Fire until the weapon's attack counter moves, then lets go and
 * reports what was struck. Nothing happens between frames, so each stage steps the world itself
 * and game time passes while the command runs. Both waits are bounded by the same timeout, counted
 * in frame time and not by the clock.
 */
#include "app/console/shoot_command.h"

#include <fmt/format.h>

#include <string>

#include "app/console/bot_controls.h"
#include "app/console/console_error.h"
#include "app/console/target.h"
#include "platform/kit/player/look_controller.h"
#include "platform/kit/player/touch_input.h"
#include "platform/kit/weapons/grenade_thrower.h"
#include "platform/kit/weapons/hit_report.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/runtime/world.h"

namespace app {

namespace {

constexpr std::string_view kShootUsage = "shoot TARGET";
constexpr float kAttackTimeout = 3;  // seconds of frames to wait for the weapon to attack
constexpr int kAimPasses = 2;        // a second pass corrects for a camera off the turning axis

// Turns the look controller towards `point` the way a drag would, a frame per pass.
void aimAt(Session& s, kit::LookController& look, const glm::vec3& point) {
  for (int pass = 0; pass < kAimPasses; ++pass) {
    // The step has to follow each turn, so that the second pass measures from where the camera
    // ended up after the first.
    turnTowards(look, point);
    s.world.step(s.options.frameTime);
  }
}

// Waits out a weapon switch in progress, then requires a slot whose object is active in the
// hierarchy. The reference returned is good only while the slot exists, and stepping the world can
// destroy it.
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

// Grenades are answered first, without looking at strikes. Strikes with no object are left out, so
// a shot with only such strikes is a miss.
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
  kit::LookController& look = aimingLook(s);
  kit::WeaponInventory* inventory = kit::WeaponInventory::ofPlayer();
  if (!inventory)
    throw ConsoleError("the player has no WeaponInventory; kit/Weapons.json provides one");
  aimAt(s, look, centreOf(*object));
  kit::WeaponSlot& slot = weaponInHand(s, *inventory);
  // From here on the world is stepped again, so the slot is reached through a Ref that can be
  // tested for destruction, not through the plain reference.
  const eng::Ref<kit::WeaponSlot> held = &slot;
  // Read before the press, so that any change in the count means an attack made after it. At 1/60
  // s a frame, the 3 s timeout allows about 180 frames.
  const int before = slot.attacks();
  kit::TouchInput::Press("Fire");
  for (float waited = 0; held && held->attacks() == before && waited < kAttackTimeout;
       waited += s.options.frameTime)
    s.world.step(s.options.frameTime);
  // Fire is released before the checks below can throw, so a failed shot does not leave the button
  // held for later commands.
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
