/*
 * Routes each change of value or limits through update(). Until onCreate() values are stored
 * unclamped and silently, since a limit may arrive after the value it must allow.
 */
#include "platform/ui/slider.h"

#include <algorithm>

ENGINE_REGISTER(eng::Slider)

namespace eng {

// When the limits cross, the minimum wins.
float Slider::clamped(float v) const {
  return std::max(minValue.get(), std::min(v, maxValue.get()));
}

void Slider::update(float v) {
  float next = live_ ? clamped(v) : v;
  if (next == value.get()) return;
  value.store(next);
  if (live_) onValueChanged.raise(next);
}

void Slider::setValue(float v) {
  update(v);
}

void Slider::setMinValue(float limit) {
  minValue.store(limit);
  // Re-applies the current value, so a limit that moves past it takes it along.
  update(value);
}

void Slider::setMaxValue(float limit) {
  maxValue.store(limit);
  update(value);
}

void Slider::onCreate() {
  value.store(clamped(value));
  live_ = true;
}

}  // namespace eng
