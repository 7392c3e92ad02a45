/*
 * Passes touch input on to the player's other components. Look drag is handled per frame and added
 * to the LookController, while buttons and the move stick are read per physics step and written to
 * this component's flags and to the walker. Both paths ask passesInput first, so a dead player
 * receives neither.
 */
#include "platform/kit/player/player_input.h"

#include "platform/kit/player/first_person_player.h"
#include "platform/kit/player/look_controller.h"
#include "platform/kit/player/player_walker.h"
#include "platform/kit/player/touch_input.h"

ENGINE_REGISTER(kit::PlayerInput)

namespace kit {

void PlayerInput::bind(eng::Binder<PlayerInput>& b) {
  b.field("autoFire", &PlayerInput::autoFire);
  b.field("fireHold", &PlayerInput::fireHold);
  b.field("firePress", &PlayerInput::firePress);
  b.field("reloadPress", &PlayerInput::reloadPress);
  b.field("zoomPress", &PlayerInput::zoomPress);
  b.field("grenadePress", &PlayerInput::grenadePress);
  b.field("switchWeaponPress", &PlayerInput::switchWeaponPress);
  b.field("player", &PlayerInput::player).optional();
  b.field("walker", &PlayerInput::walker).optional();
  b.field("look", &PlayerInput::look).optional();
  b.field("lookDegreesPerPixel", &PlayerInput::lookDegreesPerPixel);
  b.field("sprintStick", &PlayerInput::sprintStick);
  // Before the walker and the weapons, which read what it passes on in the same step.
  b.executionOrder(-100);
}

void PlayerInput::onCreate() {
  if (!player) player = gameObject().getComponentInParent<FirstPersonPlayer>();
  if (!walker) walker = gameObject().getComponentInParent<PlayerWalker>();
  // Searches from the player, so the player reference has to be resolved first.
  if (!look)
    if (FirstPersonPlayer* p = player.get())
      look = p->gameObject().getComponentInChildren<LookController>(true);
}

// Without a player there is no death to check, and input passes.
bool PlayerInput::passesInput() const {
  const FirstPersonPlayer* p = player.get();
  return !p || !p->isDead();
}

void PlayerInput::onFrame() {
  const glm::vec2 drag = TouchInput::TakeLookDrag();
  // Added, not assigned, because the controller clears lookDelta once it has used it. At 0.15
  // degrees per pixel, a drag of 40 pixels adds 6 degrees.
  if (LookController* l = look.get(); l && passesInput())
    l->lookDelta += drag * lookDegreesPerPixel;
}

void PlayerInput::onPhysicsStep() {
  if (!passesInput()) {
    // Clears the flags even with autoFire set, so a dead player does not keep firing.
    fireHold = firePress = false;
    return;
  }
  if (!autoFire)
    fireHold = firePress = TouchInput::IsButtonHeld("Fire") || TouchInput::ButtonPressed("Fire");
  reloadPress = TouchInput::ButtonPressed("Reload");
  zoomPress = TouchInput::ButtonPressed("Zoom");
  grenadePress = TouchInput::ButtonPressed("Grenade");
  switchWeaponPress = TouchInput::ButtonPressed("SwitchWeapon");

  PlayerWalker* w = walker.get();
  if (!w) return;
  const glm::vec2 stick = TouchInput::MoveStick();
  w->inputX = stick.x;
  w->inputY = stick.y;
  w->sprint = stick.y >= sprintStick;
  if (TouchInput::ButtonPressed("Jump")) w->Jump();
  // A toggle: one press crouches, the next asks to stand up.
  if (TouchInput::ButtonPressed("Crouch")) w->crouch = !w->crouch;
}

}  // namespace kit
