#pragma once
// The sound settings of a gameplay scene: sound effects off silences everything through the
// listener's master volume; music off mutes only the background music. Without a music owner (a
// gameplay scene loaded directly) the music operations do nothing.
#include "platform/runtime/component.h"

namespace eng {
class AudioSource;
}

class SoundController : public eng::Component {
  ENGINE_CLASS(SoundController, eng::Component)

  eng::Ref<eng::AudioSource> BGMusic_AudioSource;  // first frame: the music owner's source

  // Applies the run state's sound and music settings.
  void SetAudio();
  void TurnSoundListenerOn();
  void TurnSoundListenerOff();
  // Mutes (true) or unmutes the background music.
  void TurnMusic_MuteState(bool state);

  static void bind(eng::Binder<SoundController>& b);

 protected:
  void onFirstFrame() override;
};
