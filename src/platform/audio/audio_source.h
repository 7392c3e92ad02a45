#pragma once
// An audio source. Nothing is output yet: the source keeps what it plays and for how long (the
// clip's length from AudioClips, divided by the pitch, on scaled game time), and logs and counts
// every play, one-shot, stop and mute change (see AudioCounts).
// An enabled source with playOnEnable starts when it becomes active and enabled; disabling it or
// deactivating its object stops it; a source that is not active and enabled does not play.
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/property.h"

namespace eng {

class AudioSource : public Component {
  ENGINE_CLASS(AudioSource, Component)
  std::string clip;
  void setMute(bool muted);
  Property<AudioSource, bool, &AudioSource::setMute> mute{this, false};
  float volume = 1;
  float pitch = 1;  // speed; 2 plays a clip in half its length
  bool loop = false;
  bool playOnEnable = false;

  void Play();  // (re)starts `clip`
  void Stop();  // the clip and every one-shot
  // Plays `oneShot` once over whatever is playing, without stopping the main clip.
  void PlayOneShot(std::string oneShot);
  bool isPlaying() const;  // the main clip, until its length has elapsed unless it loops
  int playingOneShots() const;

  static void bind(Binder<AudioSource>& b) {
    b.field("clip", &AudioSource::clip);
    b.field("mute", &AudioSource::mute);
    b.field("volume", &AudioSource::volume);
    b.field("pitch", &AudioSource::pitch);
    b.field("loop", &AudioSource::loop);
    b.field("playOnEnable", &AudioSource::playOnEnable);
    b.method("Play", &AudioSource::Play);
    b.method("Stop", &AudioSource::Stop);
    b.method("PlayOneShot", &AudioSource::PlayOneShot);
    b.method("isPlaying", &AudioSource::isPlaying);
    b.method("playingOneShots", &AudioSource::playingOneShots);
  }

 protected:
  void onCreate() override { live_ = true; }
  void onActivate() override;
  void onDeactivate() override;

 private:
  double now() const;
  // Seconds `name` plays for at the current pitch, or nothing when it cannot play (logged).
  std::optional<double> playTime(const std::string& name, const char* what);
  std::string describe(double seconds, bool looping) const;

  bool live_ = false;  // created: mute changes are logged
  bool playing_ = false;
  double started_ = 0;   // game time
  double duration_ = 0;  // seconds of game time; infinite at pitch 0
  std::vector<double> oneShotEnds_;
};

}  // namespace eng
