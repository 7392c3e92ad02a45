/*
 * While the head is active, each physics step casts a ray and turns the result into HUD state:
 * which interactable is current, which icon the use button carries, and whether button and
 * crosshair show. The same step then polls "Use", so a press can only fire the object that this
 * step's ray found. onFirstFrame caches the registry that use and ReEnableControl dereference, so
 * neither may run before it. A gun pickup also switches the player's controls off, and
 * ReEnableControl is the counterpart that switches them on again.
 */
#include "devices/player_interact_control.h"

#include "core/reference_manager.h"
#include "devices/interactable.h"
#include "devices/layer_list.h"
#include "devices/scene_links.h"
#include "hud/registry_hud.h"
#include "hud/ui_controller.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/player/touch_input.h"
#include "platform/physics/physics.h"
#include "platform/ui/image.h"

ENGINE_REGISTER(PlayerInteractControl)

void PlayerInteractControl::bind(eng::Binder<PlayerInteractControl>& b) {
  // Both links may be left empty in the scene data because onFirstFrame overwrites them.
  b.field("ReferenceManagerInstance", &PlayerInteractControl::ReferenceManagerInstance).optional();
  b.field("PlayerComponent", &PlayerInteractControl::PlayerComponent).optional();
  b.field("playerHead", &PlayerInteractControl::playerHead);
  b.field("ActivateButton", &PlayerInteractControl::ActivateButton);
  b.field("ActivateCursor", &PlayerInteractControl::ActivateCursor);
  b.field("ActivateBtnIcon", &PlayerInteractControl::ActivateBtnIcon);
  b.field("DoorSprite", &PlayerInteractControl::DoorSprite);
  b.field("TerminalSprite", &PlayerInteractControl::TerminalSprite);
  b.field("GunPickUpSprite", &PlayerInteractControl::GunPickUpSprite);
  b.field("AmmoPickUpSprite", &PlayerInteractControl::AmmoPickUpSprite);
  b.field("GrenadePickUpSprite", &PlayerInteractControl::GrenadePickUpSprite);
  b.field("HealthPickUpSprite", &PlayerInteractControl::HealthPickUpSprite);
  b.field("LadderSprite", &PlayerInteractControl::LadderSprite);
  b.field("JumpSprite", &PlayerInteractControl::JumpSprite);
  b.field("detectRange", &PlayerInteractControl::detectRange).positive();
  // A layer number is a bit position in the ray's layer mask, so 0 to 31 covers 32 bits.
  b.field("IncludeLayers", &PlayerInteractControl::IncludeLayers).range(0, 31);
  b.field("CurrentInteractable", &PlayerInteractControl::CurrentInteractable).optional();
  b.field("interectAbleType", &PlayerInteractControl::interectAbleType);
  b.method("ReEnableControl", &PlayerInteractControl::ReEnableControl);
}

void PlayerInteractControl::onFirstFrame() {
  const SceneLinks links = sceneLinks();
  ReferenceManagerInstance = links.registry;
  PlayerComponent = links.player;
}

void PlayerInteractControl::onPhysicsStep() {
  // A hidden player (a staged device scene) looks at nothing and changes nothing.
  if (!playerHead->activeInHierarchy()) return;
  Interactable* inSight = interactableInSight();
  // Stored even when null, so a target that leaves the ray is forgotten in the same step.
  CurrentInteractable = inSight;
  if (!inSight) {
    ActivateCursor->setActive(false);
    ActivateButton->setActive(false);
    return;
  }
  // Copied before use() runs, because use() branches on this member and not on the interactable it
  // is given.
  interectAbleType = inSight->interectAbleType;
  // A kind without an icon leaves the previous sprite on the button.
  if (const std::string* icon = iconOf(interectAbleType)) ActivateBtnIcon->sprite = *icon;
  ActivateCursor->setActive(true);
  ActivateButton->setActive(true);
  if (kit::TouchInput::ButtonPressed("Use")) use(*inSight);
}

// One hit decides: if its tag is a different one the answer is null, and no further object along
// the ray is tried.
Interactable* PlayerInteractControl::interactableInSight() const {
  const eng::Transform& head = playerHead->transform();
  eng::RaycastHit hit;
  // Interactables are trigger volumes too: the ray must see triggers.
  if (!eng::Physics::Raycast(head.position(), head.forward(), detectRange, hit,
                             layerMaskOf(IncludeLayers), eng::QueryTriggers::Collide))
    return nullptr;
  if (hit.tag != "Interactable") return nullptr;
  return hit.object->getComponent<Interactable>();
}

// Returning a pointer keeps "no icon" distinct from an empty sprite name. It points into this
// component's own fields, so it is valid only as long as the component lives.
const std::string* PlayerInteractControl::iconOf(InteractableType type) const {
  switch (type) {
    case InteractableType::Door:
      return &DoorSprite;
    case InteractableType::Terminal:
      return &TerminalSprite;
    case InteractableType::GunPickUp:
      return &GunPickUpSprite;
    case InteractableType::AmmoPickUp:
      return &AmmoPickUpSprite;
    case InteractableType::GrenadePickUp:
      return &GrenadePickUpSprite;
    case InteractableType::HealthPickUp:
      return &HealthPickUpSprite;
    case InteractableType::Ladder:
      return &LadderSprite;
    case InteractableType::Jump:
      return &JumpSprite;
  }
  return nullptr;
}

// Prepares the HUD for two of the pickup kinds before the event is raised, so whatever the event
// starts finds the controls already hidden or the ammo panel already shown. The other kinds go
// straight to the event.
void PlayerInteractControl::use(Interactable& interactable) {
  ReferenceManager& registry = *ReferenceManagerInstance;
  if (interectAbleType == InteractableType::GunPickUp) {
    // The gun pickup's scene hides the controls; ReEnableControl brings them back.
    registryHud(registry).SetPlayerControls(false);
  } else if (interectAbleType == InteractableType::AmmoPickUp) {
    registryHud(registry).AmmoPicked_InstPanel->setActive(true);
  }
  interactable.TriggerInteractEvent();
  // The button stays until the next step finds nothing.
  ActivateCursor->setActive(false);
}

void PlayerInteractControl::ReEnableControl() {
  registryHud(*ReferenceManagerInstance).SetPlayerControls(true);
}
