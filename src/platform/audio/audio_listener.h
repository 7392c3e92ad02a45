#pragma once
// The ear of the scene. Its master volume is process-wide (it survives scene loads) and scales
// every source; the console reaches it as AudioListener.volume.
#include "platform/runtime/component.h"

namespace eng {

class AudioListener : public Component {
  ENGINE_CLASS(AudioListener, Component)
  static inline float volume = 1;

  static void bind(Binder<AudioListener>& b) { b.staticField("volume", &AudioListener::volume); }
};

}  // namespace eng
