#pragma once
// Mouse and touch on the interface. A press picks the topmost widget under the pointer: a button
// clicks when released over it (the touch controls' buttons, whose events press and release a
// kit button, are held while the pointer is down instead, so fire keeps firing); a toggle flips;
// a slider follows the pointer; a horizontal drag on a page view swipes it. A drag that starts
// on no widget turns the player's view (the touch controls' look area).
#include <string>
#include <vector>

#include "platform/window/ui_layout.h"
#include "platform/window/ui_renderer.h"

namespace eng::window {

class PointerInput {
 public:
  void press(glm::vec2 position, const std::vector<UiItem>& items);
  void move(glm::vec2 position, const std::vector<UiItem>& items);
  void release(glm::vec2 position, const std::vector<UiItem>& items);
  // Forgets a press whose widget went away (a scene change) without acting on it.
  void cancel();

  PointerLook look() const { return {position_, {held_}}; }
  bool holding() const { return down_; }

  // Where a drag moves the player (empty outside play), and the stick's reach in pixels.
  void setStickZone(const Rect& zone, float radius) {
    stickZone_ = zone;
    stickRadius_ = radius;
  }
  // The stick's centre and knob while it is held.
  bool steering() const { return steering_; }
  glm::vec2 stickCentre() const { return start_; }
  glm::vec2 stickKnob() const;

 private:
  const UiItem* find(const GameObject* object, const std::vector<UiItem>& items) const;

  glm::vec2 position_{-1};
  glm::vec2 start_{0};
  bool down_ = false;
  const GameObject* held_ = nullptr;
  std::string heldKitButton_;  // the kit button held through the touch controls, if any
  bool looking_ = false;
  bool steering_ = false;
  Rect stickZone_;
  float stickRadius_ = 60;
};

// The topmost widget that takes the pointer at `position`, or nullptr.
const UiItem* widgetAt(glm::vec2 position, const std::vector<UiItem>& items);

// The kit button a touch-control button holds ("Fire"), or empty for an ordinary button.
std::string kitButtonOf(const Button& button);

}  // namespace eng::window
