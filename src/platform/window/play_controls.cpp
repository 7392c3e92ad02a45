/*
 * Translates keyboard and mouse input into the named buttons, look drags and move stick of
 * TouchInput. Events update a table of held keys and press or release buttons at once; frame()
 * then reads that table to steer and ends wheel taps. Game actions pass only during play, while
 * the pause keys and Tab also work outside it. The bool results of key() and mouseButton() tell
 * the caller whether the input was used here.
 */
#include "platform/window/play_controls.h"

#include <SDL_mouse.h>

#include "platform/kit/player/touch_input.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/runtime/object.h"
#include "platform/runtime/world.h"
#include "platform/ui/button.h"

namespace eng::window {

using kit::TouchInput;

// Play means an enabled TouchInput exists in the world and time is running; a time scale of 0
// counts as paused.
bool inPlay() {
  if (!World::exists()) return false;
  World& world = World::current();
  const auto* touch = world.findObjectOfType<TouchInput>();
  return touch && touch->isActiveAndEnabled() && world.time.timeScale > 0;
}

// Searches from the back, so among usable buttons with the same name the last listed is clicked.
// False lets the caller try another name.
bool clickButtonNamed(const std::vector<UiItem>& items, std::string_view name) {
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->button && it->button->interactable && it->object->name() == name) {
      it->button->Click();
      return true;
    }
  }
  return false;
}

namespace {

const char* buttonForKey(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_SPACE:
      return "Jump";
    case SDL_SCANCODE_C:
    case SDL_SCANCODE_LCTRL:
      return "Crouch";
    case SDL_SCANCODE_R:
      return "Reload";
    case SDL_SCANCODE_G:
      return "Grenade";
    case SDL_SCANCODE_E:
    case SDL_SCANCODE_F:
      return "Use";
    case SDL_SCANCODE_Q:
      return "SwitchWeapon";
    case SDL_SCANCODE_Z:
      return "Zoom";
    default:
      return nullptr;
  }
}

// Positions count from 1, matching the number keys. The request is dropped if the slot is missing,
// not owned or already current, or if a switch is still running.
void takeWeapon(int position) {
  if (!World::exists()) return;
  auto* inventory = World::current().findObjectOfType<kit::WeaponInventory>();
  if (!inventory || !inventory->isActiveAndEnabled()) return;
  kit::WeaponSlot* slot = inventory->slotAt(position);
  if (!slot || !slot->owned || inventory->switching() || position == inventory->currentWeapon)
    return;
  inventory->startSequence(inventory->BeginSelectWeapon(position, false, false));
}

}  // namespace

bool PlayControls::key(SDL_Scancode key, bool down, const std::vector<UiItem>& items) {
  if (key < 0 || key >= SDL_NUM_SCANCODES) return false;
  const bool wasHeld = keys_[static_cast<size_t>(key)];
  // Recorded before any early return, so frame() knows the held movement keys even if they went
  // down outside play.
  keys_[static_cast<size_t>(key)] = down;
  if (down && wasHeld) return true;  // key repeat
  if (down && (key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_P)) {
    // Resume is tried first and Pause only if no usable Resume button is listed, so one key serves
    // both.
    return clickButtonNamed(items, "ResumeBtn") || clickButtonNamed(items, "PauseBtn");
  }
  if (down && key == SDL_SCANCODE_TAB) {
    cursorFreed_ = !cursorFreed_;
    return true;
  }
  if (!inPlay()) return false;
  if (const char* button = buttonForKey(key)) {
    down ? TouchInput::Press(button) : TouchInput::Release(button);
    return true;
  }
  if (down && key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_9) {
    takeWeapon(static_cast<int>(key - SDL_SCANCODE_1) + 1);
    return true;
  }
  return false;
}

bool PlayControls::mouseButton(int button, bool down) {
  if (!wantsCapture()) return false;
  if (button == SDL_BUTTON_LEFT) {
    down ? TouchInput::Press("Fire") : TouchInput::Release("Fire");
  } else if (button == SDL_BUTTON_RIGHT) {
    down ? TouchInput::Press("Zoom") : TouchInput::Release("Zoom");
  }
  return true;
}

void PlayControls::mouseMotion(glm::vec2 relative) {
  // SDL's y grows downward; the sign is flipped so that moving the mouse up gives a positive y.
  if (wantsCapture()) TouchInput::AddLookDrag({relative.x, -relative.y});
}

void PlayControls::wheel(int steps) {
  if (!inPlay() || steps == 0) return;
  // The wheel sends no release event, so frame() lets the button go.
  TouchInput::Press("SwitchWeapon");
}

void PlayControls::frame() {
  glm::vec2 stick(0);
  if (held(SDL_SCANCODE_W) || held(SDL_SCANCODE_UP)) stick.y += 1;
  if (held(SDL_SCANCODE_S) || held(SDL_SCANCODE_DOWN)) stick.y -= 1;
  if (held(SDL_SCANCODE_D) || held(SDL_SCANCODE_RIGHT)) stick.x += 1;
  if (held(SDL_SCANCODE_A) || held(SDL_SCANCODE_LEFT)) stick.x -= 1;
  // Opposite keys cancel to zero, which must not reach normalize().
  const bool moving = stick != glm::vec2(0);
  if (moving) {
    const bool sprint = held(SDL_SCANCODE_LSHIFT) || held(SDL_SCANCODE_RSHIFT);
    // Diagonals are no faster than straight moves: W and D give about (0.57, 0.57), length 0.8, or
    // length 1 with Shift.
    stick = glm::normalize(stick) * (sprint ? 1.0f : 0.8f);
  }
  // The keys own the stick only while they hold it, so an on-screen stick is not reset.
  if (inPlay() && (moving || steering_)) TouchInput::SetMoveStick(stick);
  // Set after the send above, so the first frame without movement keys still sends one zero stick
  // and stops the player.
  steering_ = moving;
  // While Q is down the press belongs to the key, and its own key-up releases it.
  if (!inPlay() || held(SDL_SCANCODE_Q)) return;
  if (TouchInput::IsButtonHeld("SwitchWeapon") && !held(SDL_SCANCODE_Q))
    TouchInput::Release("SwitchWeapon");  // a wheel step is a tap
}

// Forgets held keys, so the next down event counts as a fresh press even if no key-up arrived. It
// also undoes Tab's toggle.
void PlayControls::releaseAll() {
  keys_.fill(false);
  steering_ = false;
  cursorFreed_ = false;
}

}  // namespace eng::window
