/*
 * Runs a countdown on a slider: activation refills it from the walker's breath duration, then
 * frames subtract scaled frame time until it reaches zero, when a flag latches and the flashing
 * element is enabled. The slider's own value is the sole record of the time left, so anything else
 * that writes it changes the countdown.
 */
#include "combat/breath_controller.h"

#include "platform/anim/animator.h"
#include "platform/kit/player/player_walker.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

ENGINE_REGISTER(BreathController)

void BreathController::bind(eng::Binder<BreathController>& b) {
  b.field("PlayerWalkerComponent", &BreathController::PlayerWalkerComponent);
  b.field("initialOxygen", &BreathController::initialOxygen);
  b.field("OxygenSlider", &BreathController::OxygenSlider);
  b.field("FlashingBG", &BreathController::FlashingBG);
  b.field("Normal_BgColor", &BreathController::Normal_BgColor);
  b.field("once", &BreathController::once);
}

void BreathController::onActivate() {
  once = false;
  initialOxygen = PlayerWalkerComponent->holdBreathDuration;
  eng::Slider& bar = *OxygenSlider;
  bar.maxValue = initialOxygen;
  bar.minValue = 0.0f;
  bar.value = initialOxygen;
  FlashingBG->setEnabled(false);
  // Set after the animator is off, so a tint left over from an earlier warning is replaced.
  if (auto* image = FlashingBG->getComponent<eng::Image>()) image->color = Normal_BgColor;
}

void BreathController::onFrame() {
  if (once) return;
  eng::Slider& bar = *OxygenSlider;
  // The slider keeps its value at or above its minimum, so the bar rests at 0.
  bar.value = bar.value - world().time.scaledFrameTime;
  if (bar.value <= 0) {
    once = true;
    FlashingBG->setEnabled(true);
  }
}
