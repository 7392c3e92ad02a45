#pragma once
// What the gameplay spine asks of the in-game interface: the HUD implements it, and the scene
// registry holds the HUD as one, so the spine shows and hides things on the HUD without knowing
// its widgets.
#include <string>

#include "platform/runtime/component.h"
#include "state/mission_outcome.h"

class HudRequests : public eng::Component {
  ENGINE_CLASS(HudRequests, eng::Component)

  // Settles the mission's outcome unless the other one was settled first; true when `outcome`
  // is the mission's outcome now.
  virtual bool settleOutcome(MissionOutcome outcome) = 0;
  // Shows the level-fail panel with `levelFailInst` after `delay` seconds.
  virtual void ShowLevelFailPanel(std::string levelFailInst, float delay) = 0;
  // Showing them again is refused once the mission is over: its end panel keeps them hidden.
  virtual void SetPlayerControls(bool state) = 0;
  // The crosshair back after something hid it, unless the mission is over.
  virtual void showCrosshair() = 0;
  // Shows the stored syringe count and the syringe button that goes with it.
  virtual void Update_Display_HealthSyringes() = 0;
  // Reads the stored grenade count into the run state and shows it.
  virtual void UpdateGrenadeCountTxt() = 0;

  virtual void hideMiniMapRadar() = 0;
  virtual void hideKillCounter() = 0;
  // One fade of the screen from black.
  virtual void playFade() = 0;
  // The pickup messages, with the counters brought up to date.
  virtual void showGrenadePicked() = 0;
  virtual void showSyringePicked() = 0;
  // Shows the "already fully healed" message again from its start.
  virtual void showAlreadyFullyHealed() = 0;
  // The syringe injection: its start (fade, letterbox, healing overlay), its end (fade, no
  // letterbox), and its overlays taken away when the player dies.
  virtual void showInjection() = 0;
  virtual void endInjection() = 0;
  virtual void hideInjection() = 0;
  // A gun was picked up: the weapon-switch button becomes usable.
  virtual void enableWeaponSwitch() = 0;
};
