/*
 * Turns audio sources that start playing into short decaying sine tones. On each call, frame
 * compares the sources it finds with what it saw the call before and queues a voice for each new
 * start; SDL's audio thread runs Mixer::callback, which mixes the voices into its buffer. The two
 * threads share the voice list, guarded by Mixer::lock. A device_ of zero means silence, though
 * frame still counts the starts.
 */
#include "platform/window/tone_audio.h"

#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <numbers>
#include <string_view>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/log.h"
#include "platform/runtime/world.h"

namespace eng::window {

namespace {
constexpr int kRate = 44100;
constexpr float kToneSeconds = 0.14f;
constexpr int kToneSamples = static_cast<int>(kToneSeconds * kRate);
}  // namespace

float toneFrequency(std::string_view clip) {
  uint32_t h = 2166136261u;
  // The cast makes bytes above 127 hash alike whether char is signed or not. The remainder then
  // picks a semitone step: 12 gives 220 * 2 = 440 Hz.
  for (char c : clip) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  // Two octaves of a pentatonic scale keep any two clips pleasant together.
  static constexpr float kSteps[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24};
  return 220.0f * std::exp2(kSteps[h % std::size(kSteps)] / 12.0f);
}

struct ToneAudio::Mixer {
  struct Voice {
    float frequency;
    float volume;
    int sample = 0;
  };
  std::mutex lock;
  std::vector<Voice> voices;

  static void callback(void* self, Uint8* stream, int bytes) {
    auto& m = *static_cast<Mixer*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const int count = bytes / static_cast<int>(sizeof(float));
    // The buffer may hold anything on entry, and the voices below add to it.
    std::fill(out, out + count, 0.0f);
    std::lock_guard guard(m.lock);
    for (Voice& v : m.voices) {
      for (int i = 0; i < count && v.sample < kToneSamples; ++i, ++v.sample) {
        const float t = static_cast<float>(v.sample) / kRate;
        // Rises over the first 5 ms, then falls in a line to zero, so a tone neither starts nor
        // stops with a click. Halfway, at sample 3087 of 6174, it is 0.5.
        const float envelope =
            std::min(1.0f, t * 200) * (1 - static_cast<float>(v.sample) / kToneSamples);
        out[i] += v.volume * envelope * std::sin(2 * std::numbers::pi_v<float> * v.frequency * t);
      }
    }
    std::erase_if(m.voices, [](const Voice& v) { return v.sample >= kToneSamples; });
    for (int i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }
};

namespace {
// Whether a sound device can be there: a chosen SDL driver, a sound server's socket, or sound
// cards. Without any, opening audio would only make the sound libraries print errors.
bool soundMayWork() {
  if (std::getenv("SDL_AUDIODRIVER")) return true;
  if (std::getenv("PULSE_SERVER")) return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    const std::filesystem::path dir = runtime;
    if (std::filesystem::exists(dir / "pulse" / "native") ||
        std::filesystem::exists(dir / "pipewire-0"))
      return true;
  }
  return std::filesystem::exists("/dev/snd");
}
}  // namespace

ToneAudio::ToneAudio() : mixer_(std::make_unique<Mixer>()) {
  if (!soundMayWork()) {
    Log::info("audio: no sound device (no sound server or /dev/snd); the game runs silent");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::info(fmt::format("audio: no sound ({}); the game runs silent", SDL_GetError()));
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &Mixer::callback;
  // SDL keeps this raw pointer, so the mixer is made before the device opens and must outlive it.
  want.userdata = mixer_.get();
  // With no changes allowed, SDL converts for the hardware, and the callback can count on mono
  // floats at kRate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device_ == 0) {
    Log::info(fmt::format("audio: no sound device ({}); the game runs silent", SDL_GetError()));
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

ToneAudio::~ToneAudio() {
  if (device_ == 0) return;
  // Closing ends the callbacks before mixer_ is freed, which happens after this body.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void ToneAudio::frame(World& world) {
  std::vector<Mixer::Voice> starts;
  std::unordered_map<uint64_t, Seen> now;
  for (Component* c : world.findObjectsOfType(AudioSource::staticClass())) {
    const auto* source = static_cast<const AudioSource*>(c);
    // The generation tells a new source in a reused slot from the old one.
    const uint64_t key = (uint64_t{source->slotIndex()} << 32) | source->slotGeneration();
    const Seen before = seen_.count(key) ? seen_[key] : Seen{};
    const Seen after{source->isPlaying(), source->playingOneShots()};
    // Recorded before the mute test, so unmuting a clip halfway does not count as a start.
    now[key] = after;
    const bool began = (after.playing && !before.playing) || after.oneShots > before.oneShots;
    if (!began || source->mute) continue;
    const float volume = 0.18f * std::clamp(source->volume * AudioListener::volume, 0.0f, 1.0f);
    starts.push_back({toneFrequency(source->clip) * std::max(source->pitch, 0.25f), volume});
  }
  seen_ = std::move(now);
  started_ += static_cast<int>(starts.size());
  if (device_ == 0 || starts.empty()) return;
  std::lock_guard guard(mixer_->lock);
  mixer_->voices.insert(mixer_->voices.end(), starts.begin(), starts.end());
}

}  // namespace eng::window
