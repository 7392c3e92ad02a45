#pragma once
// What the clips of several cutscenes call at their moments: the player's drop, the glass of the
// first mission's lab, the pass-code panel, the radar dishes, doors and tunnel entrance, and the
// rescue of the prisoners. Each cutscene fills in the fields its clips' events use.
#include "platform/runtime/component.h"

namespace eng {
class Animator;
class AudioSource;
}  // namespace eng

class AnimationEvents : public eng::Component {
  ENGINE_CLASS(AnimationEvents, eng::Component)

  eng::Ref<eng::GameObject> GlassBreakParticles;
  eng::Ref<eng::Component> GlassExplode;  // shatters the glass a delay after it is enabled
  eng::Ref<eng::GameObject> CodeEnterPanel;
  eng::Ref<eng::AudioSource> RadarSFX;
  eng::Ref<eng::Animator> MountainRoomDoorAnimator;  // bools "Open" and "Close"
  eng::Ref<eng::Animator> TunnelEntranceAnimator;    // plays when enabled
  eng::Ref<eng::Animator> JailDoorAnimator;          // plays when enabled
  // The prisoners, who walk their routes out once enabled.
  eng::Ref<eng::Component> Female_Assistant;
  eng::Ref<eng::Component> KungChuLi;
  eng::Ref<eng::Component> Lab_Chief;
  eng::Ref<eng::Component> Male_Doctor;

  void StartPlayerDrop();
  void TriggerL02_DropJump();
  // Shows the pass-code panel and types the first mission's pass-code caption.
  void TriggerL02_CodeEnterPanel();
  void ActivateSatellites();
  void OpenMountainRoomDoor();
  void OpenTunnelEntrance();
  // The jail door opens; the prisoners leave 3, 5, 8 and 10 s later.
  void StartRescueSequence();
  eng::Routine RescueSequence();

  static void bind(eng::Binder<AnimationEvents>& b);
};
