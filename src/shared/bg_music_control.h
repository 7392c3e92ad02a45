#pragma once
// The owner of the background-music source. The first one created survives every later scene
// change and is the Instance; a later copy (its scene loaded again) disables itself and its source
// at once and destroys itself, so the track never restarts or plays twice. The music follows the
// stored sound and music settings.
#include "platform/runtime/component.h"

namespace eng {
class AudioSource;
}

class BG_MusicControl : public eng::Component {
  ENGINE_CLASS(BG_MusicControl, eng::Component)

  // The surviving music owner; cleared when it is destroyed.
  static inline eng::Ref<BG_MusicControl> Instance;

  eng::Ref<eng::AudioSource> BGMusicAS;  // clip, looping and volume are scene data
  int SoundFX_State = 0;                 // the stored settings as read on creation
  int Music_State = 0;

  // Mutes or unmutes the music as the stored settings and the run state say.
  void SetInitialMusicState();
  // Mutes or unmutes the surviving owner's music; nothing while there is no owner.
  static void SetMuted(bool muted);

  static void bind(eng::Binder<BG_MusicControl>& b);

 protected:
  void onCreate() override;
  void onDestroy() override;
};
