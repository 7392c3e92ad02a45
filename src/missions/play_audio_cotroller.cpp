/*
 * Speaks a list of lines one after another as a coroutine. The first frame fetches the audio
 * source, switches the caption text on and starts the sequence, which asks once how many lines are
 * complete and then walks them with `counter`. The three lists are matched by index: entry n of
 * each belongs to line n.
 */
#include "missions/play_audio_cotroller.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

#include "core/reference_manager.h"
#include "hud/animated_dailog_level.h"
#include "hud/registry_hud.h"
#include "hud/ui_controller.h"
#include "missions/beat_call.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/log.h"
#include "platform/runtime/require.h"
#include "platform/ui/text.h"

ENGINE_REGISTER(PlayAudioCotroller)

void PlayAudioCotroller::bind(eng::Binder<PlayAudioCotroller>& b) {
  using C = PlayAudioCotroller;
  b.field("AllDialouges_Clips", &C::AllDialouges_Clips);
  b.field("AllDialouges_Txts", &C::AllDialouges_Txts);
  b.field("Waits", &C::Waits);
  b.field("_AnimatedDailogLevel", &C::_AnimatedDailogLevel);
  b.field("Audio_Source", &C::Audio_Source).optional();
  b.field("counter", &C::counter);
  b.method("Dialogues", &C::Dialogues);
}

void PlayAudioCotroller::onFirstFrame() {
  // Replaces whatever the optional field was bound to, and has to come before the sequence starts,
  // which plays through it.
  Audio_Source = &eng::require<eng::AudioSource>(gameObject());
  counter = 0;
  registryHud(*ReferenceManager::Instance).CutSceneTxt->gameObject().setActive(true);
  startSequence(Dialogues());
}

size_t PlayAudioCotroller::playableLines() const {
  const size_t clips = AllDialouges_Clips.size();
  std::vector<std::string> shortFields;
  if (AllDialouges_Txts.size() < clips)
    shortFields.push_back(fmt::format("AllDialouges_Txts ({})", AllDialouges_Txts.size()));
  if (Waits.size() < clips) shortFields.push_back(fmt::format("Waits ({})", Waits.size()));
  if (shortFields.empty()) return clips;
  // With 5 clips, 4 captions and 3 waits the result is 3 and the error names both short lists.
  // Captions or waits beyond the number of clips are ignored without an error.
  const size_t lines = std::min({clips, AllDialouges_Txts.size(), Waits.size()});
  eng::Log::error(fmt::format("PlayAudioCotroller has {} clips in AllDialouges_Clips but fewer "
                              "entries in {}; only the first {} lines are spoken: give every clip "
                              "a caption and a wait",
                              clips, fmt::join(shortFields, " and "), lines),
                  &gameObject());
  return lines;
}

eng::Routine PlayAudioCotroller::Dialogues() {
  counter = 0;
  const size_t lines = playableLines();
  while (static_cast<size_t>(counter) < lines) {
    const auto line = static_cast<size_t>(counter);
    // Waits of 1, 2 and 0.5 start the lines about 1, 3 and 3.5 s into the sequence, however long
    // the clips are.
    co_await eng::waitSeconds(Waits[line]);
    Audio_Source->PlayOneShot(AllDialouges_Clips[line]);
    _AnimatedDailogLevel->TypeLine(AllDialouges_Txts[line]);
    ++counter;
  }
}
