#include "frontend/settings_controller.h"

#include "core/bg_music_control.h"
#include "core/reference_manager.h"
#include "core/sound_controller.h"
#include "frontend/click_sound.h"
#include "platform/kit/player/look_controller.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/require.h"
#include "state/static_variables.h"

ENGINE_REGISTER(SettingsController)

void SettingsController::bind(eng::Binder<SettingsController>& b) {
  b.field("referenceManager", &SettingsController::referenceManager).optional();
  b.field("ClickAudioSource", &SettingsController::ClickAudioSource);
  b.field("isGamePlay", &SettingsController::isGamePlay);
  b.field("Sound_ToggleBtn_Attributes", &SettingsController::Sound_ToggleBtn_Attributes);
  b.field("Music_ToggleBtn_Attributes", &SettingsController::Music_ToggleBtn_Attributes);
  b.field("AutoFire_ToggleBtn_Attributes", &SettingsController::AutoFire_ToggleBtn_Attributes);
  b.field("Sensitivity_Slider", &SettingsController::Sensitivity_Slider);
  b.field("SoundFX_State", &SettingsController::SoundFX_State);
  b.field("Music_State", &SettingsController::Music_State);
  b.field("AutoFire_State", &SettingsController::AutoFire_State);
  b.method("SetAllInStartFromPrefs", &SettingsController::SetAllInStartFromPrefs);
  b.method("SetAutoFireFromPrefs", &SettingsController::SetAutoFireFromPrefs);
  b.method("OnTogglePressed_SoundFX", &SettingsController::OnTogglePressed_SoundFX);
  b.method("OnTogglePressed_MusicFX", &SettingsController::OnTogglePressed_MusicFX);
  b.method("OnTogglePressed_AutoFire", &SettingsController::OnTogglePressed_AutoFire);
  b.method("OnSensitivity_SliderChanged", &SettingsController::OnSensitivity_SliderChanged);
  b.method("PlayClickSound", &SettingsController::PlayClickSound);
}

namespace {

using SV = StaticVariables;

eng::PreferenceStore& store() {
  return eng::Preferences::get();
}

}  // namespace

void SettingsController::onFirstFrame() {
  SetAllInStartFromPrefs();
}

void SettingsController::SetAllInStartFromPrefs() {
  SoundFX_State = store().getInt(SV::SFX_OnPrefs);
  Music_State = store().getInt(SV::Music_OnPrefs);
  AutoFire_State = store().getInt(SV::AutoFire_OnPrefs);

  SV::SFX_On = SoundFX_State == 1;
  Sound_ToggleBtn_Attributes.show(SV::SFX_On);
  if (!SV::SFX_On) {
    BG_MusicControl::SetMuted(true);
  } else if (Music_State == 1) {
    BG_MusicControl::SetMuted(false);
  }

  SV::Music_On = Music_State == 1;
  Music_ToggleBtn_Attributes.show(SV::Music_On);
  if (!SV::Music_On) {
    BG_MusicControl::SetMuted(true);
  } else if (SV::SFX_On) {
    BG_MusicControl::SetMuted(false);
  }

  SV::AutoFire_On = AutoFire_State == 1;
  AutoFire_ToggleBtn_Attributes.show(SV::AutoFire_On);

  SV::Look_Sensitivity = store().getFloat(SV::Look_SensitivityPrefs);
  Sensitivity_Slider->value = SV::Look_Sensitivity;

  if (isGamePlay) {
    applySoundSettings();
    // The player's auto-fire control takes the new state here once it exists.
    applySensitivityToPlayer();
  }
}

void SettingsController::SetAutoFireFromPrefs() {
  AutoFire_State = store().getInt(SV::AutoFire_OnPrefs);
  SV::AutoFire_On = AutoFire_State == 1;
  AutoFire_ToggleBtn_Attributes.show(SV::AutoFire_On);
}

void SettingsController::OnTogglePressed_SoundFX() {
  PlayClickSound();  // heard only when the sound was on
  SoundFX_State = SoundFX_State == 1 ? 0 : 1;
  store().setInt(SV::SFX_OnPrefs, SoundFX_State);
  SV::SFX_On = SoundFX_State == 1;
  Sound_ToggleBtn_Attributes.show(SV::SFX_On);
  if (!SV::SFX_On) {
    BG_MusicControl::SetMuted(true);
  } else if (SV::Music_On) {
    BG_MusicControl::SetMuted(false);
  }
  if (isGamePlay) applySoundSettings();
  PlayClickSound();  // heard only when the sound is now on
}

void SettingsController::OnTogglePressed_MusicFX() {
  Music_State = Music_State == 1 ? 0 : 1;
  store().setInt(SV::Music_OnPrefs, Music_State);
  SV::Music_On = Music_State == 1;
  Music_ToggleBtn_Attributes.show(SV::Music_On);
  if (!SV::Music_On) {
    BG_MusicControl::SetMuted(true);
  } else if (SV::SFX_On) {
    BG_MusicControl::SetMuted(false);
  }
  if (isGamePlay) applySoundSettings();
  PlayClickSound();
}

void SettingsController::OnTogglePressed_AutoFire() {
  PlayClickSound();
  AutoFire_State = AutoFire_State == 1 ? 0 : 1;
  store().setInt(SV::AutoFire_OnPrefs, AutoFire_State);
  SV::AutoFire_On = AutoFire_State == 1;
  AutoFire_ToggleBtn_Attributes.show(SV::AutoFire_On);
  // In gameplay the player's auto-fire control takes the new state here once it exists.
}

void SettingsController::OnSensitivity_SliderChanged() {
  float value = Sensitivity_Slider->value;
  store().setFloat(SV::Look_SensitivityPrefs, value);
  SV::Look_Sensitivity = value;
  if (isGamePlay) applySensitivityToPlayer();
}

void SettingsController::PlayClickSound() {
  playClickSound(ClickAudioSource);
}

void SettingsController::applySoundSettings() {
  referenceManager->SoundController->SetAudio();
}

void SettingsController::applySensitivityToPlayer() {
  eng::require<kit::LookController>(*referenceManager->FPSCamera).sensitivity =
      SV::Look_Sensitivity;
}
