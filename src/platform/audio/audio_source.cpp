/*
 * Models playback purely as times on the game clock. Play and PlayOneShot both ask playTime
 * whether the source may play and for how many seconds, then store a start and duration or an end
 * time. Nothing happens at the moment a clip runs out; isPlaying and playingOneShots compare the
 * stored times with the current one when asked. Deactivation goes through Stop, which clears both
 * kinds of playback.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/audio_clips.h"
#include "platform/audio/audio_counts.h"
#include "platform/audio/audio_listener.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER(eng::AudioSource)

namespace eng {

double AudioSource::now() const {
  return world().time.gameTime;
}

std::optional<double> AudioSource::playTime(const std::string& name, const char* what) {
  if (!isActiveAndEnabled()) {
    Log::info(fmt::format("audio: {} does not play {} \"{}\": the source is not active and enabled",
                          gameObject().path(), what, name));
    return std::nullopt;
  }
  if (name.empty()) {
    Log::error(fmt::format("audio: {} has no clip to play; set its clip", gameObject().path()));
    return std::nullopt;
  }
  std::optional<float> length = world().service<AudioClips>().length(name, gameObject());
  if (!length) return std::nullopt;
  // A negative pitch counts by its size: a 3 second clip at pitch -2 lasts 1.5 seconds. Pitch 0
  // gives infinity, an end time that is not reached. Later pitch changes do not alter a clip
  // already started.
  float speed = std::abs(pitch);
  return speed > 0 ? *length / speed : std::numeric_limits<double>::infinity();
}

std::string AudioSource::describe(double seconds, bool looping) const {
  std::string text =
      std::isinf(seconds) ? "never ends at pitch 0" : fmt::format("{:.2f} s", seconds);
  if (looping) text += ", looping";
  if (mute) text += ", muted";
  float loudness = volume * AudioListener::volume;
  if (loudness != 1) text += fmt::format(", volume {:.2f}", loudness);
  return text;
}

void AudioSource::Play() {
  std::optional<double> seconds = playTime(clip, "clip");
  // A refused play returns before any state changes, so a clip already playing goes on.
  if (!seconds) return;
  playing_ = true;
  started_ = now();
  duration_ = *seconds;
  ++AudioCounts::plays;
  Log::info(fmt::format("audio: {} plays \"{}\" ({})", gameObject().path(), clip,
                        describe(*seconds, loop)));
}

void AudioSource::PlayOneShot(std::string oneShot) {
  std::optional<double> seconds = playTime(oneShot, "one-shot");
  if (!seconds) return;
  double t = now();
  // Finished one-shots are dropped here to keep the list from growing. Between calls it may still
  // hold past end times, which playingOneShots leaves out of its count.
  std::erase_if(oneShotEnds_, [t](double end) { return end <= t; });
  oneShotEnds_.push_back(t + *seconds);
  ++AudioCounts::oneShots;
  Log::info(fmt::format("audio: {} plays one-shot \"{}\" ({})", gameObject().path(), oneShot,
                        describe(*seconds, false)));
}

void AudioSource::Stop() {
  // Both are read before the state is cleared, since they are computed from it.
  bool main = isPlaying();
  int shots = playingOneShots();
  playing_ = false;
  oneShotEnds_.clear();
  // A clip that has already run out counts as nothing playing, so it adds no stop and no log line.
  if (!main && shots == 0) return;
  ++AudioCounts::stops;
  std::string what = main ? fmt::format("\"{}\"", clip) : "";
  if (shots > 0)
    what += fmt::format("{}{} one-shot{}", main ? " and " : "", shots, shots == 1 ? "" : "s");
  Log::info(fmt::format("audio: {} stops {}", gameObject().path(), what));
}

bool AudioSource::isPlaying() const {
  // A clip started at 10 with duration 3 plays until just before 13. `loop` is read at each call,
  // so turning it off after the duration has passed ends the clip at once.
  return playing_ && (loop || now() < started_ + duration_);
}

int AudioSource::playingOneShots() const {
  double t = now();
  return static_cast<int>(
      std::count_if(oneShotEnds_.begin(), oneShotEnds_.end(), [t](double end) { return t < end; }));
}

void AudioSource::setMute(bool muted) {
  if (muted == mute.get()) return;
  mute.store(muted);
  // Before creation the value is stored, but it is neither counted nor logged as a change.
  if (!live_) return;
  ++AudioCounts::muteChanges;
  Log::info(fmt::format("audio: {} {}", gameObject().path(), muted ? "muted" : "unmuted"));
}

void AudioSource::onActivate() {
  if (playOnEnable) Play();
}

void AudioSource::onDeactivate() {
  Stop();
}

}  // namespace eng
