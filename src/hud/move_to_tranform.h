#pragma once
// Glides its own object onto PlayerCam: each activation waits initialWait seconds, then every
// frame moves the object the fraction t of the way from where it is to the target (and turns it
// as far towards the target's rotation when AdpotRotation), so the glide eases out and lands on
// the target when t reaches 1 after timeToLerp seconds. A glide time of 0 or less, or shorter
// than a frame, lands in the first running frame.
#include "platform/runtime/component.h"

class MoveToTranform : public eng::Component {
  ENGINE_CLASS(MoveToTranform, eng::Component)

  eng::Ref<eng::GameObject> PlayerCam;        // the target
  eng::Ref<eng::GameObject> initialTranform;  // on activation: this object, as it moves
  eng::Ref<eng::GameObject> finalTransform;   // on activation: PlayerCam
  bool AdpotRotation = false;                 // also turn towards the target's rotation
  float initialWait = 0;                      // seconds before the glide starts
  float timeToLerp = 1;                       // seconds the glide takes
  float t = 0;                                // progress, 0 to 1; back to 0 once landed
  bool AllowLerp = false;                     // the glide is running

  void TriggerLerp();

  static void bind(eng::Binder<MoveToTranform>& b);

 protected:
  void onActivate() override;
  void onFrame() override;
};
