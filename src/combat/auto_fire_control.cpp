/*
 * Turns one ray per frame into a crosshair colour and, with auto fire on, into the fire flags of
 * the player's input. The autoFire flag on _PlayerInput is the working copy of the setting:
 * showState writes it, and onFrame and the toggle read it. It is filled from
 * StaticVariables::AutoFire_On on the first frame, and the toggle carries each change back to that
 * variable and to the stored preference.
 */
#include "combat/auto_fire_control.h"

#include "core/reference_manager.h"
#include "core/stored_settings.h"
#include "devices/layer_list.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/player/player_input.h"
#include "platform/kit/player/touch_input.h"
#include "platform/physics/physics.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/image.h"
#include "state/static_variables.h"

ENGINE_REGISTER(AutoFireControl)

void AutoFireControl::bind(eng::Binder<AutoFireControl>& b) {
  b.field("_PlayerInput", &AutoFireControl::_PlayerInput);
  b.field("AutoToggleButton", &AutoFireControl::AutoToggleButton);
  b.field("On_Sprite", &AutoFireControl::On_Sprite);
  b.field("Off_Sprite", &AutoFireControl::Off_Sprite);
  b.field("AimColor", &AutoFireControl::AimColor);
  b.field("SimpleColor", &AutoFireControl::SimpleColor);
  b.field("CrosshairImages", &AutoFireControl::CrosshairImages);
  b.field("playerHead", &AutoFireControl::playerHead);
  b.field("detectRange", &AutoFireControl::detectRange);
  b.field("IncludeLayers", &AutoFireControl::IncludeLayers);
  b.method("ApplyAutoFireSetting", &AutoFireControl::ApplyAutoFireSetting);
  b.method("AutoFireToggleBtn", &AutoFireControl::AutoFireToggleBtn);
  b.method("SetCrossHairColor", &AutoFireControl::SetCrossHairColor);
  b.method("SetAutoFire", &AutoFireControl::SetAutoFire);
}

void AutoFireControl::onFirstFrame() {
  ApplyAutoFireSetting();
}

// Start and toggle both come through here, so the sprite and the input's flag change together. A
// missing button or Image costs only the picture; _PlayerInput must be set.
void AutoFireControl::showState(bool on) {
  if (eng::GameObject* button = AutoToggleButton.get())
    if (auto* image = button->getComponent<eng::Image>())
      image->sprite = on ? On_Sprite : Off_Sprite;
  _PlayerInput->autoFire = on;
}

void AutoFireControl::ApplyAutoFireSetting() {
  showState(StaticVariables::AutoFire_On);
}

void AutoFireControl::AutoFireToggleBtn() {
  // The new state is the opposite of what the input uses now, not of the stored value.
  const bool on = !_PlayerInput->autoFire;
  showState(on);
  // The preference and the static variable are both written before the settings controller is
  // called, so whichever it reads already holds the new state.
  eng::Preferences::get().setInt(StaticVariables::AutoFire_OnPrefs, on ? 1 : 0);
  StaticVariables::AutoFire_On = on;
  // With no ReferenceManager or no settings controller there is no panel to update, and the choice
  // is stored all the same.
  if (const ReferenceManager* registry = ReferenceManager::Instance.get())
    if (StoredSettings* settings = registry->settingsController.get())
      settings->SetAutoFireFromPrefs();
}

// Colours both the player's own reticle and the HUD images, so the two kinds of crosshair agree;
// empty entries in the list are skipped.
void AutoFireControl::SetCrossHairColor(eng::Color color) {
  if (kit::FirstPersonPlayer* player = _PlayerInput->player.get()) player->reticleColor = color;
  for (const eng::Ref<eng::Image>& image : CrosshairImages)
    if (image) image->color = color;
}

void AutoFireControl::SetAutoFire(bool state) {
  _PlayerInput->fireHold = state;
  _PlayerInput->firePress = state;
}

// Each frame decides from that frame's ray alone.
bool AutoFireControl::onTarget() const {
  const eng::Transform& head = playerHead->transform();
  eng::RaycastHit hit;
  // The ray sees only the listed layers and ends at detectRange, so an enemy 6 metres away with a
  // range of 5 leaves the crosshair plain.
  if (!eng::Physics::Raycast(head.position(), head.forward(), detectRange, hit,
                             layerMaskOf(IncludeLayers)))
    return false;
  return hit.tag == "Flesh" || hit.tag == "Drone";
}

void AutoFireControl::onFrame() {
  const bool autoFire = _PlayerInput->autoFire;
  if (onTarget()) {
    SetCrossHairColor(AimColor);
    // With auto fire off neither flag is touched here, which leaves the trigger to the kit's
    // input.
    if (autoFire) SetAutoFire(true);
    return;
  }
  // Off target the flags are rewritten from the button each frame; without this the true set while
  // on target would stay and the weapon would keep firing after the aim moved away.
  if (autoFire) SetAutoFire(kit::TouchInput::IsButtonHeld("Fire"));
  SetCrossHairColor(SimpleColor);
}
