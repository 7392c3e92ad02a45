/*
 * Keeps one background-music owner alive across scene loads and sets its mute flag. The first
 * instance created registers itself in Instance and applies the stored settings, while a later one
 * switches itself off and leaves. Other code reaches the surviving source through the static
 * SetMuted, so it needs no reference to the owner.
 */
#include "shared/bg_music_control.h"

#include "platform/audio/audio_source.h"
#include "platform/prefs/preferences.h"
#include "state/static_variables.h"

ENGINE_REGISTER(BG_MusicControl)

void BG_MusicControl::bind(eng::Binder<BG_MusicControl>& b) {
  b.staticField("Instance", &BG_MusicControl::Instance);
  b.field("BGMusicAS", &BG_MusicControl::BGMusicAS);
  b.field("SoundFX_State", &BG_MusicControl::SoundFX_State);
  b.field("Music_State", &BG_MusicControl::Music_State);
  b.method("SetInitialMusicState", &BG_MusicControl::SetInitialMusicState);
}

void BG_MusicControl::onCreate() {
  if (Instance) {
    // A copy lives until the end of the frame: disabled with its source before the source can
    // start, it never makes a sound.
    setEnabled(false);
    if (eng::AudioSource* music = BGMusicAS.get()) music->setEnabled(false);
    world().destroy(&gameObject());
    return;
  }
  // Only the first owner gets this far. It is kept and published before the settings are applied.
  world().keepAcrossLoads(&gameObject());
  Instance = this;
  SetInitialMusicState();
}

void BG_MusicControl::onDestroy() {
  // A discarded copy is destroyed too, so the test keeps its destruction from clearing the
  // reference to the surviving owner.
  if (Instance == this) Instance.reset();
}

void BG_MusicControl::SetInitialMusicState() {
  eng::PreferenceStore& store = eng::Preferences::get();
  SoundFX_State = store.getInt(StaticVariables::SFX_OnPrefs);
  Music_State = store.getInt(StaticVariables::Music_OnPrefs);
  eng::AudioSource& music = *BGMusicAS;
  // Stored music other than 1 mutes whatever the sound setting says. With music stored as 1, the
  // run state's SFX_On unmutes, and otherwise the stored sound setting decides.
  music.mute = SoundFX_State != 1;
  if (Music_State != 1)
    music.mute = true;
  else if (StaticVariables::SFX_On)
    music.mute = false;
}

void BG_MusicControl::SetMuted(bool muted) {
  if (BG_MusicControl* owner = Instance.get())
    if (eng::AudioSource* music = owner->BGMusicAS.get()) music->mute = muted;
}
