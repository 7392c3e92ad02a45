#pragma once
// Sound through SDL audio: each time an audio source starts its clip or a one-shot, a short tone
// whose pitch comes from the clip's name (so each clip sounds the same every time), at the
// source's volume and pitch times the listener's volume; muted sources stay silent. Without an
// audio device it stays silent and says so once in the log.
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace eng {
class World;
}

namespace eng::window {

class ToneAudio {
 public:
  ToneAudio();
  ~ToneAudio();
  ToneAudio(const ToneAudio&) = delete;
  ToneAudio& operator=(const ToneAudio&) = delete;

  bool hasDevice() const { return device_ != 0; }
  // Starts the tones of the sources that began playing since the last call.
  void frame(World& world);
  int tonesStarted() const { return started_; }

  struct Mixer;

 private:
  uint32_t device_ = 0;
  std::unique_ptr<Mixer> mixer_;
  struct Seen {
    bool playing = false;
    int oneShots = 0;
  };
  std::unordered_map<uint64_t, Seen> seen_;
  int started_ = 0;
};

// The tone's frequency for a clip name, in hertz (220 to 880).
float toneFrequency(std::string_view clip);

}  // namespace eng::window
