#pragma once
// Spoken lines with their captions: each line waits its pause, then plays its clip once on the
// audio source of this object (over whatever still plays) and types its caption on the
// typewriter. The pauses run between the starts of consecutive lines.
#include <string>
#include <vector>

#include "platform/runtime/component.h"

namespace eng {
class AudioSource;
}
class AnimatedDailogLevel;

class PlayAudioCotroller : public eng::Component {
  ENGINE_CLASS(PlayAudioCotroller, eng::Component)

  std::vector<std::string> AllDialouges_Clips;  // one per line
  std::vector<std::string> AllDialouges_Txts;   // the caption of each line
  std::vector<float> Waits;                     // seconds before each line
  eng::Ref<AnimatedDailogLevel> _AnimatedDailogLevel;
  eng::Ref<eng::AudioSource> Audio_Source;  // first frame: the one on this object
  int counter = 0;                          // the next line

  eng::Routine Dialogues();

  static void bind(eng::Binder<PlayAudioCotroller>& b);

 protected:
  void onFirstFrame() override;

 private:
  // The lines that have a clip, a caption and a wait; one error names what is short.
  size_t playableLines() const;
};
