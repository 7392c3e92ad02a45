#pragma once
// Keyboard and mouse in play, through the kit's touch input, so the player behaves exactly as
// with the on-screen controls. docs/controls.md lists the bindings (kBindings, bindings.h).
// Play is on while the touch controls are active and the game is not paused; then the mouse is
// captured and turns the view, unless Tab freed the cursor for the on-screen controls.
#include <SDL_scancode.h>

#include <array>
#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "platform/window/bindings.h"
#include "platform/window/ui_layout.h"

namespace eng::window {

// Whether the player is in play in the current world: touch controls shown, time running.
bool inPlay();

class PlayControls {
 public:
  // Returns true when the key was a play key and is used up.
  bool key(SDL_Scancode key, bool down, const std::vector<UiItem>& items);
  bool mouseButton(int button, bool down);
  void mouseMotion(glm::vec2 relative);
  void wheel(int steps);
  // Puts the held movement keys on the move stick; call once a frame.
  void frame();
  void releaseAll();

  bool cursorFreed() const { return cursorFreed_; }
  bool wantsCapture() const { return !cursorFreed_ && inPlay(); }

 private:
  bool held(SDL_Scancode key) const { return keys_[static_cast<size_t>(key)]; }
  std::array<bool, SDL_NUM_SCANCODES> keys_{};
  bool cursorFreed_ = false;
  bool steering_ = false;  // the keys moved the stick last frame
};

// Clicks the first shown, interactable button named `name` (the pause key presses the HUD's
// pause or resume button); returns whether one was there.
bool clickButtonNamed(const std::vector<UiItem>& items, std::string_view name);

}  // namespace eng::window
