/*
 * Turns the run state's sound and music switches into two outputs: the listener's master volume
 * and the mute flag of the music source. The source is looked up on the first frame, and the mute
 * calls act on that reference afterwards.
 */
#include "shared/sound_controller.h"

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "shared/bg_music_control.h"
#include "state/static_variables.h"

ENGINE_REGISTER(SoundController)

// Finds the music on its first frame before the gameplay controller's first frame mutes it.
static constexpr int kSoundControllerOrder = -60;

void SoundController::bind(eng::Binder<SoundController>& b) {
  b.executionOrder(kSoundControllerOrder);
  b.field("BGMusic_AudioSource", &SoundController::BGMusic_AudioSource).optional();
  b.method("SetAudio", &SoundController::SetAudio);
  b.method("TurnSoundListenerOn", &SoundController::TurnSoundListenerOn);
  b.method("TurnSoundListenerOff", &SoundController::TurnSoundListenerOff);
  b.method("TurnMusic_MuteState", &SoundController::TurnMusic_MuteState);
}

void SoundController::onFirstFrame() {
  // The source is taken from the owner's own game object, not from its BGMusicAS field. With no
  // owner found, the reference stays as it was.
  if (auto* owner = world().findObjectOfType<BG_MusicControl>())
    BGMusic_AudioSource = owner->gameObject().getComponent<eng::AudioSource>();
}

void SoundController::SetAudio() {
  const bool sound = StaticVariables::SFX_On;
  eng::AudioListener::volume = sound ? 1.0f : 0.0f;
  // Music plays only with both switches on: sound on and music off gives volume 1 with the music
  // muted, while sound off gives volume 0 and mutes it as well.
  TurnMusic_MuteState(!(sound && StaticVariables::Music_On));
}

void SoundController::TurnSoundListenerOn() {
  eng::AudioListener::volume = 1;
}

// Changes the volume alone; SFX_On and the music's mute flag stay as they are.
void SoundController::TurnSoundListenerOff() {
  eng::AudioListener::volume = 0;
}

void SoundController::TurnMusic_MuteState(bool state) {
  if (eng::AudioSource* music = BGMusic_AudioSource.get()) music->mute = state;
}
