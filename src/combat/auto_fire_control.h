#pragma once
// Aim assist on the HUD: every frame a short ray from the player's head looks for an enemy soldier
// ("Flesh") or a drone ("Drone"). On one the crosshair takes the aim colour and, with auto fire
// on, the weapon fires whatever the "Fire" button does; elsewhere the crosshair keeps its plain
// colour and auto fire follows the button. With auto fire off the kit's own input drives the
// weapon. The HUD toggle switches auto fire, stores it and brings the settings panel in line.
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/value.h"

namespace eng {
class Image;
}
namespace kit {
class PlayerInput;
}

class AutoFireControl : public eng::Component {
  ENGINE_CLASS(AutoFireControl, eng::Component)

  eng::Ref<kit::PlayerInput> _PlayerInput;
  eng::Ref<eng::GameObject> AutoToggleButton;  // carries the Image whose sprite shows the state
  std::string On_Sprite;
  std::string Off_Sprite;
  eng::Color AimColor{1, 0, 0, 1};
  eng::Color SimpleColor{1, 1, 1, 1};
  std::vector<eng::Ref<eng::Image>> CrosshairImages;
  eng::Ref<eng::GameObject> playerHead;  // the aim ray's origin and direction
  float detectRange = 5;                 // metres
  std::vector<int> IncludeLayers;        // the layers the aim ray can hit

  // Shows the stored state on the toggle and hands it to the player's input.
  void ApplyAutoFireSetting();
  void AutoFireToggleBtn();
  void SetCrossHairColor(eng::Color color);
  // Sets the player's fire-press and fire-hold flags.
  void SetAutoFire(bool state);

  static void bind(eng::Binder<AutoFireControl>& b);

 protected:
  void onFirstFrame() override;
  void onFrame() override;

 private:
  bool onTarget() const;
  void showState(bool on);
};
