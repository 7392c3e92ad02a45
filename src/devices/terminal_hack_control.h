#pragma once
// A terminal the player hacks: using it raises OnHackTrigger, switches its own volume off and plays
// the animation object of its hack type as a staged scene (the player hidden and unhurt, a fade)
// for Anim_Lifetime seconds; then a fade back, the player returns and OnHackComplete is raised. A
// re-hackable terminal is armed again for the next use.
#include "devices/hidden_player.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"

ENGINE_ENUM(TerminalHackType, GetPassCode, GetIslandMap, GetLocationInfo, GetInformation,
            EraseInformation)

class ReferenceManager;

class TerminalHackControl : public eng::Component {
  ENGINE_CLASS(TerminalHackControl, eng::Component)

  eng::Ref<ReferenceManager> ReferenceManagerInstance;  // on the first frame
  bool Re_Hackable = false;
  TerminalHackType terminalHackType = TerminalHackType::GetPassCode;
  eng::Ref<eng::GameObject> TerminalWithHackAnim;  // the model
  // The animation object of each hack type, inactive until used.
  eng::Ref<eng::GameObject> GetPassCodeAnim;
  eng::Ref<eng::GameObject> GetIslandMapAnim;
  eng::Ref<eng::GameObject> GetLocationInfoAnim;
  eng::Ref<eng::GameObject> GetInformationAnim;
  eng::Ref<eng::GameObject> EraseInformationAnim;
  eng::Ref<eng::GameObject> CurrentAnim;  // set in code: the running scene's
  float Anim_Lifetime = 0;                // seconds
  eng::EventList OnHackTrigger;
  eng::EventList OnHackComplete;

  void TriggerTerminalHack();
  void TriggerTerminalHackAnimSequence();
  void AfterAnimSequence();
  void ReActivateTrigger();

  static void bind(eng::Binder<TerminalHackControl>& b);

 protected:
  void onFirstFrame() override;

 private:
  void setOwnCollider(bool enabled);

  HiddenPlayer hidden_;
};
