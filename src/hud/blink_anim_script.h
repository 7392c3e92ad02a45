#pragma once
// Blinks ObjectToBlink for as long as this object lives: from the first frame, every blink_Delay
// seconds of scaled game time it hides the object (it starts visible) or shows it again, and, with
// HasSound, plays the clip of the audio source on that object once. Scene data must give a
// blink_Delay above 0; one set to 0 or less in code blinks once a frame, with a logged error.
#include "platform/runtime/component.h"

namespace eng {
class AudioSource;
}

class BlinkAnimScript : public eng::Component {
  ENGINE_CLASS(BlinkAnimScript, eng::Component)

  bool HasSound = false;
  eng::Ref<eng::GameObject> ObjectToBlink;
  float blink_Delay = 0.5f;                  // seconds: half the blink period
  eng::Ref<eng::AudioSource> BlinkSound_AS;  // first frame: the audio source on ObjectToBlink
  bool state = true;                         // ObjectToBlink is shown

  void ToggleObjectActivity();

  static void bind(eng::Binder<BlinkAnimScript>& b);

 protected:
  void onFirstFrame() override;

 private:
  // blink_Delay, or one frame (logged) when it is not above 0.
  float blinkPeriod() const;
};
