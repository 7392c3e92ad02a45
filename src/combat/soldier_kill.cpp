/*
 * Passes a counted kill on, first to the career HUD and then, in every mode, to the mission. The
 * caller has to raise the kill count beforehand, because the counter shows it.
 */
#include "combat/soldier_kill.h"

#include "core/mission_routes.h"
#include "core/reference_manager.h"
#include "hud/ui_controller.h"
#include "state/game_modes.h"
#include "state/static_variables.h"

void reportSoldierKill() {
  const ReferenceManager* registry = ReferenceManager::Instance.get();
  if (!registry) return;  // no mission outside a gameplay scene
  if (isCareerMode(StaticVariables::ModeId))
    if (auto* hud = dynamic_cast<UIController*>(registry->uiController.get()))
      hud->UpdateEnemiesKillCounter();
  reportSoldierKilled();
}
