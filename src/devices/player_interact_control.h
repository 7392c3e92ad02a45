#pragma once
// The player's use button. Every physics step a ray from the player's head looks straight ahead
// for an interactable (an object tagged "Interactable" with an Interactable on it, within
// detectRange, on IncludeLayers): while one is in sight the use button shows the icon of its kind
// and the interaction crosshair shows; pressing the button fires it. With nothing in sight both
// are hidden. While the player is hidden (a staged device scene) it changes nothing.
#include <string>
#include <vector>

#include "devices/interactable_type.h"
#include "platform/runtime/component.h"

namespace eng {
class Image;
}
namespace kit {
class FirstPersonPlayer;
}

class Interactable;
class ReferenceManager;

class PlayerInteractControl : public eng::Component {
  ENGINE_CLASS(PlayerInteractControl, eng::Component)

  // On the first frame.
  eng::Ref<ReferenceManager> ReferenceManagerInstance;
  eng::Ref<kit::FirstPersonPlayer> PlayerComponent;

  eng::Ref<eng::GameObject> playerHead;      // origin and direction of the look ray
  eng::Ref<eng::GameObject> ActivateButton;  // the on-screen use button
  eng::Ref<eng::GameObject> ActivateCursor;  // the crosshair shown with an interactable in sight
  eng::Ref<eng::Image> ActivateBtnIcon;

  // The use button's icon for each kind of interactable.
  std::string DoorSprite;
  std::string TerminalSprite;
  std::string GunPickUpSprite;
  std::string AmmoPickUpSprite;
  std::string GrenadePickUpSprite;
  std::string HealthPickUpSprite;
  std::string LadderSprite;
  std::string JumpSprite;

  float detectRange = 5;           // metres
  std::vector<int> IncludeLayers;  // the layers the look ray can hit

  // Set in code: the interactable in sight (empty with none) and its kind.
  eng::Ref<Interactable> CurrentInteractable;
  InteractableType interectAbleType = InteractableType::Door;

  // Gives the controls back after a gun pickup's scene (which hides them).
  void ReEnableControl();

  static void bind(eng::Binder<PlayerInteractControl>& b);

 protected:
  void onFirstFrame() override;
  void onPhysicsStep() override;

 private:
  Interactable* interactableInSight() const;
  // The icon for `type`; nullptr for a value outside the kinds.
  const std::string* iconOf(InteractableType type) const;
  void use(Interactable& interactable);
};
