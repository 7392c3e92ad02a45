#pragma once
// Touch controls: named virtual buttons, a move stick and a look-drag area. The HUD's buttons and
// the bot commands press and release buttons by name; the kit reads them through the static
// queries. A press is latched until the next physics step has run, so a tap shorter than a frame
// is seen by exactly one physics step, and never by two.
//
// The state belongs to the current world and is cleared when a scene is unloaded. The component
// sits on the HUD; deactivating it releases every button and centres the stick.
#include <array>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "platform/runtime/component.h"

namespace kit {

class TouchInput : public eng::Component {
  ENGINE_CLASS(TouchInput, eng::Component)

  // The buttons the kit reads.
  static constexpr std::array<std::string_view, 8> kButtons = {
      "Fire", "Use", "Jump", "Reload", "Grenade", "Zoom", "SwitchWeapon", "Crouch"};
  static bool isKitButton(std::string_view name);

  static void Press(std::string_view name);
  static void Release(std::string_view name);
  static bool IsButtonHeld(std::string_view name);
  // Went down since the last physics step: true only inside the physics step after the press.
  static bool ButtonPressed(std::string_view name);

  static void SetMoveStick(glm::vec2 stick);  // x right, y forward; clamped to the unit circle
  static glm::vec2 MoveStick();
  static void AddLookDrag(glm::vec2 pixels);  // x right, y up
  static glm::vec2 TakeLookDrag();            // the drag added since the last take

  // Releases every button (no press is latched), centres the stick and drops pending drag.
  static void ReleaseAll();

  // For the HUD buttons' event lists.
  void PressButton(const std::string& name) { Press(name); }
  void ReleaseButton(const std::string& name) { Release(name); }

  static void bind(eng::Binder<TouchInput>& b) {
    b.method("PressButton", &TouchInput::PressButton);
    b.method("ReleaseButton", &TouchInput::ReleaseButton);
  }

 protected:
  void onDeactivate() override { ReleaseAll(); }
};

}  // namespace kit
