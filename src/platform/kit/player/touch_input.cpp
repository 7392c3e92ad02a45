/*
 * Keeps the touch controls' state in a per-world service and exposes it through static calls.
 * Writers such as Press and SetMoveStick store into TouchState; the queries read it back, and
 * without a world writes are dropped and reads give false or zero. A press is timed by the
 * physics-step count, so its visibility does not depend on when in a frame it came.
 */
#include "platform/kit/player/touch_input.h"

#include <algorithm>
#include <map>

ENGINE_REGISTER(kit::TouchInput)

namespace kit {

namespace {

// The touch state of one world. Its physics step runs after every behaviour's, so a press latched
// before a step is visible throughout that step and cleared at its end; a press made during a
// step waits for the next one.
class TouchState : public eng::WorldService {
 public:
  struct Button {
    bool held = false;
    bool latched = false;
    // A press at count 10 reads as pressed once the count is 11, and the end of that step
    // unlatches it. A press made while the count is already 11 survives that step and is seen in
    // step 12.
    uint64_t latchedBefore = 0;  // the physics-step count when the press came
  };

  explicit TouchState(eng::World& world) : world_(world) {}

  static TouchState* current() {
    return eng::World::exists() ? &eng::World::current().service<TouchState>() : nullptr;
  }

  uint64_t stepsRun() const { return world_.time.physicsSteps; }

  void physicsStep(float) override {
    const uint64_t step = stepsRun();
    for (auto& [name, button] : buttons)
      if (button.latched && button.latchedBefore < step) button.latched = false;
  }
  void sceneUnloaded() override { clear(); }

  void clear() {
    buttons.clear();
    moveStick = glm::vec2(0);
    lookDrag = glm::vec2(0);
  }

  std::map<std::string, Button, std::less<>> buttons;
  glm::vec2 moveStick{0};
  glm::vec2 lookDrag{0};

 private:
  eng::World& world_;
};

// The pointer refers into the map, so it must not be kept across clear().
const TouchState::Button* find(std::string_view name) {
  TouchState* state = TouchState::current();
  if (!state) return nullptr;
  auto it = state->buttons.find(name);
  return it == state->buttons.end() ? nullptr : &it->second;
}

}  // namespace

bool TouchInput::isKitButton(std::string_view name) {
  return std::find(kButtons.begin(), kButtons.end(), name) != kButtons.end();
}

void TouchInput::Press(std::string_view name) {
  TouchState* state = TouchState::current();
  if (!state) return;
  auto it = state->buttons.try_emplace(std::string(name)).first;
  TouchState::Button& button = it->second;
  // Repeated presses of a held button must not latch again, or holding it would look like a series
  // of taps.
  if (button.held) return;
  button.held = true;
  button.latched = true;
  button.latchedBefore = state->stepsRun();
}

void TouchInput::Release(std::string_view name) {
  TouchState* state = TouchState::current();
  if (!state) return;
  // The latch stays set, so a tap released before the next step still counts as pressed there.
  if (auto it = state->buttons.find(name); it != state->buttons.end()) it->second.held = false;
}

bool TouchInput::IsButtonHeld(std::string_view name) {
  const TouchState::Button* button = find(name);
  return button && button->held;
}

bool TouchInput::ButtonPressed(std::string_view name) {
  const TouchState::Button* button = find(name);
  return button && button->latched && TouchState::current()->stepsRun() > button->latchedBefore;
}

void TouchInput::SetMoveStick(glm::vec2 stick) {
  TouchState* state = TouchState::current();
  if (!state) return;
  const float length = glm::length(stick);
  // Only longer sticks are scaled: (3, 4) becomes (0.6, 0.8), while (0.3, 0.4) keeps its partial
  // deflection.
  state->moveStick = length > 1 ? stick / length : stick;
}

glm::vec2 TouchInput::MoveStick() {
  TouchState* state = TouchState::current();
  return state ? state->moveStick : glm::vec2(0);
}

void TouchInput::AddLookDrag(glm::vec2 pixels) {
  if (TouchState* state = TouchState::current()) state->lookDrag += pixels;
}

glm::vec2 TouchInput::TakeLookDrag() {
  TouchState* state = TouchState::current();
  if (!state) return glm::vec2(0);
  return std::exchange(state->lookDrag, glm::vec2(0));
}

void TouchInput::ReleaseAll() {
  if (TouchState* state = TouchState::current()) state->clear();
}

}  // namespace kit
