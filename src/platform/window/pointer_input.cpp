/*
 * Turns one pointer's presses, moves and releases into widget actions, kit button holds, stick
 * steering or view turning. The press decides which of these it is, and the later moves and the
 * release follow that choice until the release or a cancel ends it. The item list comes in with
 * each call, so the pressed widget is remembered by its object and looked up again.
 */
#include "platform/window/pointer_input.h"

#include <algorithm>

#include "platform/kit/player/touch_input.h"
#include "platform/runtime/object.h"
#include "platform/runtime/reflection.h"
#include "platform/ui/button.h"
#include "platform/ui/page_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_input.h"

namespace eng::window {

namespace {
constexpr float kDragPixels = 8;

bool takesPointer(const UiItem& item) {
  return item.button || item.toggle || item.slider || item.pageView;
}

// Both boxes must hold the point, so a part of a widget that is clipped away cannot be hit.
bool inside(const UiItem& item, glm::vec2 p) {
  return item.box.contains(p) && item.clip.contains(p);
}

// With a box from x 100 to 300 and a range of 0 to 10, x 150 gives t 0.25 and value 2.5. Positions
// beyond either end clamp to that end.
void setSlider(Slider& slider, const Rect& box, float x) {
  const float t = std::clamp((x - box.min.x) / std::max(box.size().x, 1.0f), 0.0f, 1.0f);
  slider.value = slider.minValue + (slider.maxValue - slider.minValue) * t;
}
}  // namespace

const UiItem* widgetAt(glm::vec2 position, const std::vector<UiItem>& items) {
  // Walks from the back of the list, so items must be ordered with the topmost last.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (takesPointer(*it) && inside(*it, position)) return &*it;
  return nullptr;
}

std::string kitButtonOf(const Button& button) {
  for (const EventList::Entry& e : button.onClick.entries()) {
    if (e.operation == "PressButton" && e.arguments.size() == 1 &&
        std::holds_alternative<std::string>(e.arguments[0].data))
      return std::get<std::string>(e.arguments[0].data);
  }
  return {};
}

const UiItem* PointerInput::find(const GameObject* object, const std::vector<UiItem>& items) const {
  for (const UiItem& item : items)
    if (item.object == object && !item.backdrop) return &item;
  return nullptr;
}

void PointerInput::press(glm::vec2 position, const std::vector<UiItem>& items) {
  position_ = start_ = position;
  down_ = true;
  looking_ = false;
  steering_ = false;
  const UiItem* item = widgetAt(position, items);
  held_ = item ? item->object : nullptr;
  if (!item) {
    // Only a press on no widget can steer or look, and the stick zone wins over looking.
    steering_ = stickZone_.contains(position);
    looking_ = !steering_;
    return;
  }
  if (item->button && item->button->interactable && UiInput::acceptsInput()) {
    heldKitButton_ = kitButtonOf(*item->button);
    if (!heldKitButton_.empty()) kit::TouchInput::Press(heldKitButton_);
  }
  if (item->slider && UiInput::acceptsInput()) setSlider(*item->slider, item->box, position.x);
}

void PointerInput::move(glm::vec2 position, const std::vector<UiItem>& items) {
  // Taken before position_ is overwritten; stickKnob() below needs the new position.
  const glm::vec2 delta = position - position_;
  position_ = position;
  if (!down_) return;
  if (steering_) {
    // The knob stays within the radius, so the offset is at most 1 long. Screen y grows downward,
    // hence the sign flip: 30 pixels up with radius 60 gives {0, 0.5}.
    const glm::vec2 offset = (stickKnob() - start_) / std::max(stickRadius_, 1.0f);
    kit::TouchInput::SetMoveStick({offset.x, -offset.y});
    return;
  }
  if (looking_) {
    kit::TouchInput::AddLookDrag({delta.x, -delta.y});
    return;
  }
  if (const UiItem* item = find(held_, items); item && item->slider && UiInput::acceptsInput())
    setSlider(*item->slider, item->box, position.x);
}

void PointerInput::release(glm::vec2 position, const std::vector<UiItem>& items) {
  position_ = position;
  if (!down_) return;
  down_ = false;
  const UiItem* item = find(held_, items);
  held_ = nullptr;
  if (steering_) {
    steering_ = false;
    kit::TouchInput::SetMoveStick({0, 0});
    return;
  }
  // A held kit button is let go wherever the pointer lifts, and returning here keeps it from also
  // clicking.
  if (!heldKitButton_.empty()) {
    kit::TouchInput::Release(heldKitButton_);
    heldKitButton_.clear();
    return;
  }
  if (!item || looking_) return;
  const glm::vec2 dragged = position - start_;
  // Tested before inside(), so a swipe may end off the page.
  if (item->pageView) {
    if (std::abs(dragged.x) > kDragPixels) item->pageView->Swipe(dragged.x);
    return;
  }
  if (!inside(*item, position)) return;
  if (item->button) {
    item->button->Click();
  } else if (item->toggle && UiInput::acceptsInput()) {
    item->toggle->isOn = !item->toggle->isOn;
  }
}

// With radius 60, an offset of (90, 120) is 150 long and shrinks to (36, 48).
glm::vec2 PointerInput::stickKnob() const {
  const glm::vec2 offset = position_ - start_;
  const float length = glm::length(offset);
  return length > stickRadius_ ? start_ + offset * (stickRadius_ / length) : position_;
}

// Undoes what the press still holds, the stick and the kit button, which would otherwise stay on;
// clearing down_ makes later moves and the release do nothing.
void PointerInput::cancel() {
  if (steering_) kit::TouchInput::SetMoveStick({0, 0});
  steering_ = false;
  if (!heldKitButton_.empty()) kit::TouchInput::Release(heldKitButton_);
  heldKitButton_.clear();
  held_ = nullptr;
  down_ = false;
}

}  // namespace eng::window
