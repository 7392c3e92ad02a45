/*
 * Finds the HUD once, at construction, and answers every question from its state at the time of
 * the call. The queries share only that reference and keep nothing between calls, so their order
 * is free.
 */
#include "app/console/hunt_hud.h"

#include "hud/ui_controller.h"
#include "platform/runtime/world.h"
#include "platform/ui/button.h"
#include "state/static_variables.h"

namespace app {

HuntHud::HuntHud(const eng::World& world) : hud_(world.findObjectOfType<UIController>(true)) {}

bool HuntHud::controlsShown() const {
  const UIController* hud = hud_.get();
  const eng::GameObject* controls = hud ? hud->PlayerControls.get() : nullptr;
  // Only a controls object that exists and is inactive counts as hidden.
  return !controls || controls->activeInHierarchy();
}

std::string_view HuntHud::missionEnded() const {
  const UIController* hud = hud_.get();
  switch (hud ? hud->missionOutcome() : MissionOutcome::Undecided) {
    case MissionOutcome::Completed:
      return "the level is complete";
    case MissionOutcome::Failed:
      return "the level failed";
    case MissionOutcome::Undecided:
      break;
  }
  return {};
}

bool HuntHud::moreToCome() const {
  const UIController* hud = hud_.get();
  const eng::GameObject* counter = hud ? hud->EnemyKillCounterPanel.get() : nullptr;
  // With the panel up, 3 kills of 5 gives true and 5 of 5 gives false.
  return counter && counter->activeInHierarchy() &&
         StaticVariables::EnemiesKilled < StaticVariables::TotalEnemies;
}

bool HuntHud::useSyringe() const {
  const UIController* hud = hud_.get();
  eng::GameObject* object = hud ? hud->HealthSyringe_ActiveBtn.get() : nullptr;
  auto* button = object ? object->getComponent<eng::Button>() : nullptr;
  // Tested before the click, so true means an enabled, interactable button was pressed.
  if (!button || !button->isActiveAndEnabled() || !button->interactable) return false;
  button->Click();
  return true;
}

}  // namespace app
