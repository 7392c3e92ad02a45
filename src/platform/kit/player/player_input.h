#pragma once
// The player's input state, filled from the touch controls every physics step (buttons, move
// stick) and every frame (look drag). The weapons fire while fireHold and firePress are both set:
// the kit sets both while the "Fire" button is held (or was tapped since the last step) and
// clears both when it is not. With autoFire set the game's aim assist drives the two flags and
// the kit leaves them alone. Once the player is dead nothing is passed on.
#include "platform/runtime/component.h"

namespace kit {

class FirstPersonPlayer;
class LookController;
class PlayerWalker;

class PlayerInput : public eng::Component {
  ENGINE_CLASS(PlayerInput, eng::Component)

  bool autoFire = false;
  bool fireHold = false;
  bool firePress = false;
  // The buttons that went down since the last physics step (the weapon inventory reads the same
  // buttons itself).
  bool reloadPress = false;
  bool zoomPress = false;
  bool grenadePress = false;
  bool switchWeaponPress = false;

  eng::Ref<FirstPersonPlayer> player;  // found on the parents when empty
  eng::Ref<PlayerWalker> walker;       // found on the parents when empty
  eng::Ref<LookController> look;       // found among the player's children when empty

  float lookDegreesPerPixel = 0.15f;  // look drag: degrees turned per pixel dragged
  float sprintStick = 0.9f;           // pushing the stick forward this far sprints

  static void bind(eng::Binder<PlayerInput>& b);

 protected:
  void onCreate() override;
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  bool passesInput() const;
};

}  // namespace kit
