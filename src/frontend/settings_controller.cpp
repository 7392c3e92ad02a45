/*
 * Ties the panel's controls to the preference store and to the StaticVariables that serve as run
 * state. The on/off settings go through SettingToggle values built on demand, while the
 * sensitivity is handled directly as a float. Loading reads the store and refreshes the controls;
 * a press or slider move writes the store and the run state first. Only then, and only with
 * isGamePlay set, do the apply methods pass the new values on to the scene's objects.
 */
#include "frontend/settings_controller.h"

#include "combat/auto_fire_control.h"
#include "core/reference_manager.h"
#include "frontend/click_sound.h"
#include "platform/kit/player/look_controller.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/require.h"
#include "shared/sound_controller.h"
#include "state/static_variables.h"

ENGINE_REGISTER(SettingsController)

void SettingsController::bind(eng::Binder<SettingsController>& b) {
  b.field("referenceManager", &SettingsController::referenceManager).optional();
  b.field("autoFireControl", &SettingsController::autoFireControl).optional();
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

// The toggle is a bundle of references to this component's fields and to static flags, so building
// one for each call is cheap and every copy sees the same state. Sound names music as its partner
// and musicToggle() names sound, which lets either one decide about the mute.
SettingToggle SettingsController::soundToggle() {
  return {SV::SFX_OnPrefs, SV::SFX_On, SoundFX_State, Sound_ToggleBtn_Attributes, &SV::Music_On};
}

SettingToggle SettingsController::musicToggle() {
  return {SV::Music_OnPrefs, SV::Music_On, Music_State, Music_ToggleBtn_Attributes, &SV::SFX_On};
}

// Without a partner musicPartner stays null, so showing this toggle never touches the menu music.
SettingToggle SettingsController::autoFireToggle() {
  return {SV::AutoFire_OnPrefs, SV::AutoFire_On, AutoFire_State, AutoFire_ToggleBtn_Attributes};
}

// The two loops must stay separate. With sound stored as 1 and music as 0, reading both first
// means sound sees music off and leaves the mute alone, then music mutes. In a single loop sound
// would decide on whatever Music_On held before.
void SettingsController::SetAllInStartFromPrefs() {
  const SettingToggle toggles[] = {soundToggle(), musicToggle(), autoFireToggle()};
  for (const SettingToggle& toggle : toggles) toggle.read();
  for (const SettingToggle& toggle : toggles) toggle.show();

  SV::Look_Sensitivity = store().getFloat(SV::Look_SensitivityPrefs);
  Sensitivity_Slider->value = SV::Look_Sensitivity;

  // The run state must be loaded before this point, since applySensitivityToPlayer copies
  // Look_Sensitivity from it.
  if (isGamePlay) {
    applySoundSettings();
    applyAutoFireToPlayer();
    applySensitivityToPlayer();
  }
}

// Refreshes only the run flag and the toggle; it neither writes the store nor calls
// applyAutoFireToPlayer.
void SettingsController::SetAutoFireFromPrefs() {
  const SettingToggle autoFire = autoFireToggle();
  autoFire.read();
  autoFire.show();
}

void SettingsController::OnTogglePressed_SoundFX() {
  PlayClickSound();  // heard only when the sound was on
  soundToggle().flip();
  if (isGamePlay) applySoundSettings();
  PlayClickSound();  // heard only when the sound is now on
}

// One click is enough here, because this toggle leaves SFX_On unchanged.
void SettingsController::OnTogglePressed_MusicFX() {
  musicToggle().flip();
  if (isGamePlay) applySoundSettings();
  PlayClickSound();
}

void SettingsController::OnTogglePressed_AutoFire() {
  PlayClickSound();
  autoFireToggle().flip();
  if (isGamePlay) applyAutoFireToPlayer();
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

// Uses referenceManager without a test although its binding is optional, so isGamePlay may be set
// only where that reference and its soundController are assigned.
void SettingsController::applySoundSettings() {
  referenceManager->soundController->SetAudio();
}

// The control may be absent even in gameplay; the setting is then only stored and kept in the run
// state.
void SettingsController::applyAutoFireToPlayer() {
  if (AutoFireControl* control = autoFireControl.get()) control->ApplyAutoFireSetting();
}

void SettingsController::applySensitivityToPlayer() {
  eng::require<kit::LookController>(*referenceManager->FPSCamera).sensitivity =
      SV::Look_Sensitivity;
}
