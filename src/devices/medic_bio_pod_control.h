#pragma once
// A medical pod whose patient the player frees: using it raises OnHackTrigger and plays the rescue
// as a staged scene (the player hidden and unhurt, a fade, the cut-scene bars, RescueAnim). Halfway
// through, behind a second fade, the pod decompresses: its sound plays, its particles stop and the
// patient is swapped for the rescued one. After Anim_Lifetime a last fade returns the player and
// OnHackComplete is raised.
#include "devices/hidden_player.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"

namespace eng {
class AudioSource;
}

class ReferenceManager;
class UIController;

class MedicBioPodControl : public eng::Component {
  ENGINE_CLASS(MedicBioPodControl, eng::Component)

  // On the first frame.
  eng::Ref<ReferenceManager> ReferenceManagerInstance;
  eng::Ref<::UIController> UIController;
  eng::Ref<eng::AudioSource> ChamberDecompressAS;  // the pod's own; its clip is the decompression

  eng::Ref<eng::GameObject> Patient;
  eng::Ref<eng::GameObject> Patient_Rescued;  // inactive at first
  eng::Ref<eng::GameObject> BioPod_Particles;
  eng::Ref<eng::GameObject> RescueAnim;  // inactive until used
  float Anim_Lifetime = 0;               // seconds
  eng::EventList OnHackTrigger;
  eng::EventList OnHackComplete;

  void TriggerBioPodHack();
  void TriggerBioPodHackAnimSequence();
  void AnimationMid();
  void AfterAnimSequence();

  static void bind(eng::Binder<MedicBioPodControl>& b);

 protected:
  void onFirstFrame() override;

 private:
  HiddenPlayer hidden_;
};
