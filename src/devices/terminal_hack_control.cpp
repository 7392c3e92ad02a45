/*
 * Runs a hack in two halves joined by a timer: TriggerTerminalHack picks the animation object and
 * starts the scene, and AfterAnimSequence ends it Anim_Lifetime seconds later. CurrentAnim carries
 * the choice from the first half to the second, and hidden_ hides the player in one and shows him
 * in the other. Both halves dereference the registry cached on the first frame, so a hack can't
 * start before that.
 */
#include "devices/terminal_hack_control.h"

#include "core/reference_manager.h"
#include "hud/registry_hud.h"
#include "hud/ui_controller.h"
#include "platform/physics/collider.h"
#include "platform/runtime/require.h"

ENGINE_REGISTER(TerminalHackControl)

void TerminalHackControl::bind(eng::Binder<TerminalHackControl>& b) {
  b.field("ReferenceManagerInstance", &TerminalHackControl::ReferenceManagerInstance).optional();
  b.field("Re_Hackable", &TerminalHackControl::Re_Hackable);
  b.field("terminalHackType", &TerminalHackControl::terminalHackType);
  b.field("TerminalWithHackAnim", &TerminalHackControl::TerminalWithHackAnim).optional();
  b.field("GetPassCodeAnim", &TerminalHackControl::GetPassCodeAnim).optional();
  b.field("GetIslandMapAnim", &TerminalHackControl::GetIslandMapAnim).optional();
  b.field("GetLocationInfoAnim", &TerminalHackControl::GetLocationInfoAnim).optional();
  b.field("GetInformationAnim", &TerminalHackControl::GetInformationAnim).optional();
  b.field("EraseInformationAnim", &TerminalHackControl::EraseInformationAnim).optional();
  b.field("CurrentAnim", &TerminalHackControl::CurrentAnim).optional();
  b.field("Anim_Lifetime", &TerminalHackControl::Anim_Lifetime);
  b.field("OnHackTrigger", &TerminalHackControl::OnHackTrigger);
  b.field("OnHackComplete", &TerminalHackControl::OnHackComplete);
  b.method("TriggerTerminalHack", &TerminalHackControl::TriggerTerminalHack);
  b.method("TriggerTerminalHackAnimSequence",
           &TerminalHackControl::TriggerTerminalHackAnimSequence);
  b.method("AfterAnimSequence", &TerminalHackControl::AfterAnimSequence);
  b.method("ReActivateTrigger", &TerminalHackControl::ReActivateTrigger);
}

void TerminalHackControl::onFirstFrame() {
  ReferenceManagerInstance = ReferenceManager::Instance;
}

void TerminalHackControl::TriggerTerminalHack() {
  OnHackTrigger.raise();
  // With the collider off, physics queries such as the player's look ray no longer hit it.
  setOwnCollider(false);
  // There is no default: a value outside the five kinds leaves CurrentAnim as it was.
  switch (terminalHackType) {
    case TerminalHackType::GetPassCode:
      CurrentAnim = GetPassCodeAnim;
      break;
    case TerminalHackType::GetIslandMap:
      CurrentAnim = GetIslandMapAnim;
      break;
    case TerminalHackType::GetLocationInfo:
      CurrentAnim = GetLocationInfoAnim;
      break;
    case TerminalHackType::GetInformation:
      CurrentAnim = GetInformationAnim;
      break;
    case TerminalHackType::EraseInformation:
      CurrentAnim = EraseInformationAnim;
      break;
  }
  TriggerTerminalHackAnimSequence();
}

// Scenes can call this directly too. CurrentAnim must then be set already, since nothing here
// chooses one.
void TerminalHackControl::TriggerTerminalHackAnimSequence() {
  const ReferenceManager& registry = *ReferenceManagerInstance;
  hidden_.hide(registry);
  registryHud(registry).playFade();
  CurrentAnim->setActive(true);
  // The lifetime alone ends the scene, not the animation: with 6 here, an 8-second animation is
  // switched off after 6 seconds.
  invoke(&TerminalHackControl::AfterAnimSequence, Anim_Lifetime);
}

void TerminalHackControl::AfterAnimSequence() {
  const ReferenceManager& registry = *ReferenceManagerInstance;
  CurrentAnim->setActive(false);
  registryHud(registry).playFade();
  hidden_.show(registry);
  // Armed before OnHackComplete is raised, so listeners already find the collider of a re-hackable
  // terminal on.
  if (Re_Hackable) ReActivateTrigger();
  // A second use during the scene ends with this one.
  cancelInvokes();
  // Raised after cancelInvokes, so a listener may start a new hack without its timer being
  // cancelled here.
  OnHackComplete.raise();
}

void TerminalHackControl::ReActivateTrigger() {
  setOwnCollider(true);
}

// The collider must sit on this same object, not on a child.
void TerminalHackControl::setOwnCollider(bool enabled) {
  eng::require<eng::Collider>(gameObject()).setEnabled(enabled);
}
