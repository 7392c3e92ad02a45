/*
 * Opens a door by the route that doorOpenType selects. An automatic door reacts to the player
 * entering and leaving its volume; the other types start in TriggerDoorOpen, which switches the
 * door's collider off and either shows the dial pad or runs a staged scene. A staged scene goes
 * from chooseScene to TriggerDoorOpenAnimSequence, and a delayed AfterAnimDoorSequence ends it and
 * gives the player back. The dial-pad path ends in dialPadAccepted, which passes the opening on as
 * a callback. CurrentAnim and currentDoorOpenClip carry the choice between these steps.
 */
#include "devices/door_control.h"

#include "core/mission_routes.h"
#include "core/mission_script.h"
#include "core/reference_manager.h"
#include "devices/door_bools.h"
#include "hud/registry_hud.h"
#include "hud/ui_controller.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/navigation/nav_obstacle.h"
#include "platform/physics/collider.h"
#include "platform/runtime/require.h"
#include "state/static_variables.h"

ENGINE_REGISTER(DoorControl)

void DoorControl::bind(eng::Binder<DoorControl>& b) {
  b.field("ReferenceManagerInstance", &DoorControl::ReferenceManagerInstance).optional();
  b.field("isScanningLabDoor", &DoorControl::isScanningLabDoor);
  b.field("isLastRoomDoor", &DoorControl::isLastRoomDoor);
  b.field("isLastDoor", &DoorControl::isLastDoor);
  b.field("doorOpenType", &DoorControl::doorOpenType);
  b.field("DoorWithOpenAnim", &DoorControl::DoorWithOpenAnim);
  b.field("ButtonPushAnim", &DoorControl::ButtonPushAnim).optional();
  b.field("KeyCardAnim", &DoorControl::KeyCardAnim).optional();
  b.field("ElectronicHackAnim", &DoorControl::ElectronicHackAnim).optional();
  b.field("BombBlowAnim", &DoorControl::BombBlowAnim).optional();
  // Optional because only DialPad doors use it; such a door must have it set, as it is used there
  // without a check.
  b.field("DialPadObj", &DoorControl::DialPadObj).optional();
  b.field("CurrentAnim", &DoorControl::CurrentAnim).optional();
  b.field("Anim_Lifetime", &DoorControl::Anim_Lifetime);
  b.field("FadingBG", &DoorControl::FadingBG).optional();
  b.field("PickKeyCardInst", &DoorControl::PickKeyCardInst).optional();
  b.field("DialPadTrigger", &DoorControl::DialPadTrigger).optional();
  b.field("ButtonPush_SFX", &DoorControl::ButtonPush_SFX);
  b.field("KeyCard_SFX", &DoorControl::KeyCard_SFX);
  b.field("ElectronicHack_SFX", &DoorControl::ElectronicHack_SFX);
  b.field("BombBlow_SFX", &DoorControl::BombBlow_SFX);
  b.field("currentDoorOpenClip", &DoorControl::currentDoorOpenClip);
  b.field("SoundVol", &DoorControl::SoundVol).range(0, 1);
  b.field("audioSource", &DoorControl::audioSource).optional();
  b.method("TriggerDoorOpen", &DoorControl::TriggerDoorOpen);
  b.method("OpenDoor", &DoorControl::OpenDoor);
  b.method("TriggerDoorOpen_DialPadSeq", &DoorControl::TriggerDoorOpen_DialPadSeq);
  b.method("TriggerDoorOpenAnimSequence", &DoorControl::TriggerDoorOpenAnimSequence);
  b.method("AfterAnimDoorSequence", &DoorControl::AfterAnimDoorSequence);
  b.method("ReActivateDoorTrigger", &DoorControl::ReActivateDoorTrigger);
  b.method("ReActivateDialPadTrigger", &DoorControl::ReActivateDialPadTrigger);
  b.method("Play_DoorSound", &DoorControl::Play_DoorSound);
}

void DoorControl::onFirstFrame() {
  // Replaces any value from the scene data. The staged scenes and the HUD fade dereference it, so
  // they must not run before the first frame.
  ReferenceManagerInstance = ReferenceManager::Instance;
}

void DoorControl::onTriggerEnter(eng::Collider& other) {
  if (other.gameObject().tag() == "Player" && doorOpenType == DoorOpenType::AutoOnTrigger)
    TriggerDoorOpen();
}

void DoorControl::onTriggerExit(eng::Collider& other) {
  // Doors of the other types ignore the player walking away; nothing here closes them again.
  if (other.gameObject().tag() != "Player" || doorOpenType != DoorOpenType::AutoOnTrigger) return;
  closeDoor(eng::require<eng::Animator>(*DoorWithOpenAnim));
  ReActivateDoorTrigger();
  ReActivateDialPadTrigger();
}

// Sorts a use by door type. The order matters: an automatic door returns before its collider is
// touched, since it needs that collider to notice the player leaving, and a missing key card
// returns before the door is disarmed.
void DoorControl::TriggerDoorOpen() {
  if (doorOpenType == DoorOpenType::AutoOnTrigger) {
    OpenDoor();
    return;
  }
  // The card is checked before the door is disarmed: without it the door stays usable.
  if (doorOpenType == DoorOpenType::KeyCard && !StaticVariables::KeyCardPicked) {
    currentDoorOpenClip = KeyCard_SFX;
    if (eng::GameObject* hint = PickKeyCardInst.get()) hint->setActive(true);
    ReActivateDoorTrigger();  // the use that brought us here may have switched it off
    return;
  }
  // From here the door is spent: its collider stays off until ReActivateDoorTrigger is called.
  setOwnCollider(false);
  if (doorOpenType == DoorOpenType::DialPad) {
    currentDoorOpenClip = ButtonPush_SFX;
    TriggerDoorOpen_DialPadSeq();
    return;
  }
  // An earlier try without the card may have left the hint showing.
  if (doorOpenType == DoorOpenType::KeyCard)
    if (eng::GameObject* hint = PickKeyCardInst.get()) hint->setActive(false);
  // The choice must come first, as the sequence activates whatever CurrentAnim holds.
  if (chooseScene()) TriggerDoorOpenAnimSequence();
}

bool DoorControl::chooseScene() {
  switch (doorOpenType) {
    case DoorOpenType::KeyCard:
      CurrentAnim = KeyCardAnim;
      currentDoorOpenClip = KeyCard_SFX;
      return true;
    case DoorOpenType::ButtonPush:
      CurrentAnim = ButtonPushAnim;
      currentDoorOpenClip = ButtonPush_SFX;
      return true;
    case DoorOpenType::ElectronicHack:
      CurrentAnim = ElectronicHackAnim;
      currentDoorOpenClip = ElectronicHack_SFX;
      return true;
    case DoorOpenType::BombBlow:
      CurrentAnim = BombBlowAnim;
      currentDoorOpenClip = BombBlow_SFX;
      return true;
    // These types have no staged scene, so CurrentAnim and the clip stay as they were.
    case DoorOpenType::AutoOnTrigger:
    case DoorOpenType::DialPad:
      return false;
  }
  // Reached only by a value outside the enumeration.
  return false;
}

void DoorControl::OpenDoor() {
  openDoor(eng::require<eng::Animator>(*DoorWithOpenAnim));
}

void DoorControl::TriggerDoorOpen_DialPadSeq() {
  fade();
  DialPadObj->setActive(true);
}

// Starts the staged scene and schedules its end: with an Anim_Lifetime of 4, AfterAnimDoorSequence
// runs about four seconds later. The player is hidden first, so he is already invulnerable when
// the animation begins.
void DoorControl::TriggerDoorOpenAnimSequence() {
  hidden_.hide(*ReferenceManagerInstance);
  fade();
  CurrentAnim->setActive(true);
  invoke(&DoorControl::AfterAnimDoorSequence, Anim_Lifetime);
}

void DoorControl::AfterAnimDoorSequence() {
  CurrentAnim->setActive(false);
  if (doorOpenType == DoorOpenType::KeyCard) OpenDoor();
  fade();
  // A player who died during the scene stays hidden; show checks for that itself.
  hidden_.show(*ReferenceManagerInstance);
  // A second use during the scene ends with this one.
  cancelInvokes();
}

void DoorControl::ReActivateDoorTrigger() {
  setOwnCollider(true);
}

void DoorControl::ReActivateDialPadTrigger() {
  if (eng::GameObject* trigger = DialPadTrigger.get()) trigger->setActive(true);
}

// Plays the clip chosen by the last use. An automatic door chooses none and plays whatever
// currentDoorOpenClip already holds. The audio source is bound as optional but is needed here.
void DoorControl::Play_DoorSound() {
  eng::AudioSource& source = *audioSource;
  source.clip = currentDoorOpenClip;
  source.volume = SoundVol;
  source.Play();
}

// Bundles the mission flags with the act of opening, so that the receiver decides whether the leaf
// moves. The callback captures this door and must not be called after the door is destroyed.
void DoorControl::dialPadAccepted() {
  DialPadDoor door{.isScanningLabDoor = isScanningLabDoor,
                   .isLastRoomDoor = isLastRoomDoor,
                   .isLastDoor = isLastDoor,
                   .open = [this] {
                     OpenDoor();
                     // The open door no longer blocks the soldiers' paths.
                     if (auto* obstacle = getComponent<kit::NavObstacle>())
                       obstacle->setEnabled(false);
                   }};
  reportDialPadAccepted(door);
}

// The door's own collider is both its trigger volume and its armed state, so the object needs one.
void DoorControl::setOwnCollider(bool enabled) {
  eng::require<eng::Collider>(gameObject()).setEnabled(enabled);
}

void DoorControl::fade() {
  if (eng::GameObject* overlay = FadingBG.get())
    overlay->setActive(true);
  else
    registryHud(*ReferenceManagerInstance).playFade();
}
