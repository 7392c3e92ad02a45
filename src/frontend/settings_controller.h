#pragma once
// The settings panel of the menu and of the gameplay pause panel: sound effects, music and auto
// fire toggles and the look-sensitivity slider. Every change is stored at once, copied into the
// run state and applied to the menu music (the surviving music owner's, when there is one); in
// gameplay it also reaches the scene's sound settings and the player's look controller. Starting
// loads all four settings from the store.
#include "core/stored_settings.h"
#include "frontend/button_attributes.h"
#include "frontend/setting_toggle.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/slider.h"

class AutoFireControl;
class ReferenceManager;

class SettingsController : public StoredSettings {
  ENGINE_CLASS(SettingsController, StoredSettings)
  eng::Ref<ReferenceManager> referenceManager;  // gameplay only
  eng::Ref<AutoFireControl> autoFireControl;    // gameplay only: the HUD's aim assist
  eng::Ref<eng::AudioSource> ClickAudioSource;
  bool isGamePlay = false;
  ButtonAttributes Sound_ToggleBtn_Attributes;
  ButtonAttributes Music_ToggleBtn_Attributes;
  ButtonAttributes AutoFire_ToggleBtn_Attributes;
  eng::Ref<eng::Slider> Sensitivity_Slider;
  int SoundFX_State = 0;  // the toggles' states as last read or set, 0 or 1
  int Music_State = 0;
  int AutoFire_State = 0;

  void SetAllInStartFromPrefs() override;
  // The in-game auto-fire button changed the stored setting: show it on the panel's toggle.
  void SetAutoFireFromPrefs() override;
  void OnTogglePressed_SoundFX();
  void OnTogglePressed_MusicFX();
  void OnTogglePressed_AutoFire();
  void OnSensitivity_SliderChanged();
  void PlayClickSound();

  static void bind(eng::Binder<SettingsController>& b);

 protected:
  void onFirstFrame() override;

 private:
  void applySensitivityToPlayer();
  void applySoundSettings();
  void applyAutoFireToPlayer();
  SettingToggle soundToggle();
  SettingToggle musicToggle();
  SettingToggle autoFireToggle();
};
