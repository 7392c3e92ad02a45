/*
 * Animates a slider and its percentage text from the player's hit points to finalValue. Activation
 * takes the start value, shows it and schedules TriggerLerp, which opens the AllowLerp gate. From
 * then on each frame advances t and derives the shown value from it, until t reaches 1 and the
 * gate closes.
 */
#include "hud/fill_bar_control.h"

#include <glm/common.hpp>

#include "core/reference_manager.h"
#include "hud/lerp_progress.h"
#include "hud/percent_label.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/runtime/log.h"
#include "platform/runtime/world.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

ENGINE_REGISTER(FillBarControl)

void FillBarControl::bind(eng::Binder<FillBarControl>& b) {
  b.field("ReferenceManagerInstance", &FillBarControl::ReferenceManagerInstance).optional();
  b.field("FillSlider", &FillBarControl::FillSlider);
  b.field("PercentageTxt", &FillBarControl::PercentageTxt);
  b.field("initialWait", &FillBarControl::initialWait);
  b.field("initialValue", &FillBarControl::initialValue);
  b.field("finalValue", &FillBarControl::finalValue);
  b.field("timetoLerp", &FillBarControl::timetoLerp);
  b.field("t", &FillBarControl::t);
  b.field("currentValue", &FillBarControl::currentValue);
  b.field("AllowLerp", &FillBarControl::AllowLerp);
  b.method("TriggerLerp", &FillBarControl::TriggerLerp);
}

void FillBarControl::onActivate() {
  // A run cut short by deactivation can leave the gate open; it is closed here so that the new run
  // waits initialWait again.
  AllowLerp = false;
  ReferenceManagerInstance = ReferenceManager::Instance;
  initialValue = playerHitPoints();
  showValue(initialValue);
  t = 0;
  invoke(&FillBarControl::TriggerLerp, initialWait);
}

float FillBarControl::playerHitPoints() const {
  const ReferenceManager* registry = ReferenceManagerInstance.get();
  // Each lookup gives null when the one before it found nothing, so a single error covers a
  // missing registry, player or component.
  const eng::GameObject* player = registry ? registry->Player.get() : nullptr;
  if (const auto* hitPoints = player ? player->getComponent<kit::FirstPersonPlayer>() : nullptr)
    return hitPoints->hitPoints;
  eng::Log::error(
      "FillBarControl found no FirstPersonPlayer on the registry's Player to start from; the "
      "bar starts at its initialValue. Use it in a gameplay scene with a ReferenceManager",
      &gameObject());
  return initialValue;
}

void FillBarControl::TriggerLerp() {
  AllowLerp = true;
}

void FillBarControl::onFrame() {
  if (!AllowLerp) return;
  t = advancedProgress(t, world().time.scaledFrameTime, timetoLerp);
  // Mixed from the two fixed ends and not from the last shown value, so the run is linear: from 40
  // to 100, t = 0.25 shows 55.
  currentValue = glm::mix(initialValue, finalValue, t);
  showValue(currentValue);
  if (t >= 1) AllowLerp = false;
}

void FillBarControl::showValue(float value) {
  FillSlider->value = value;
  // The slider's value is the percentage itself.
  PercentageTxt->text = percentLabel(FillSlider->value / 100);
}
