#pragma once
// A door between rooms. An AutoOnTrigger door opens while the player stands in its own trigger
// volume and closes when he leaves. Every other type opens once, from TriggerDoorOpen (the use
// button's interaction): a DialPad door shows its dial pad, which opens it when the code is
// accepted; KeyCard, ButtonPush, ElectronicHack and BombBlow doors play a staged scene (the player
// hidden and unhurt, a fade, the type's opening animation object for Anim_Lifetime seconds, a
// fade back). A KeyCard door without the card shows its hint and stays armed for a later use. Only
// KeyCard doors open their leaf at the end of the scene: the three other scenes' animation objects
// open (or blow away) the leaf themselves.
#include <string>

#include "devices/hidden_player.h"
#include "platform/physics/collision_listener.h"
#include "platform/runtime/component.h"

namespace eng {
class AudioSource;
}

ENGINE_ENUM(DoorOpenType, AutoOnTrigger, DialPad, KeyCard, ButtonPush, ElectronicHack, BombBlow)

class ReferenceManager;

class DoorControl : public eng::Component, public eng::CollisionListener {
  ENGINE_CLASS(DoorControl, eng::Component)

  eng::Ref<ReferenceManager> ReferenceManagerInstance;  // on the first frame

  // What the mission awaits behind this door (read when its dial pad accepts the code).
  bool isScanningLabDoor = false;
  bool isLastRoomDoor = false;
  bool isLastDoor = false;

  DoorOpenType doorOpenType = DoorOpenType::AutoOnTrigger;
  eng::Ref<eng::GameObject> DoorWithOpenAnim;  // the leaf: animator bools "Open" and "Close"
  // The opening animation object of each staged type, inactive until used.
  eng::Ref<eng::GameObject> ButtonPushAnim;
  eng::Ref<eng::GameObject> KeyCardAnim;
  eng::Ref<eng::GameObject> ElectronicHackAnim;
  eng::Ref<eng::GameObject> BombBlowAnim;
  eng::Ref<eng::GameObject> DialPadObj;       // the dial-pad panel (LPDialPad)
  eng::Ref<eng::GameObject> CurrentAnim;      // set in code: the running scene's animation object
  float Anim_Lifetime = 0;                    // seconds a staged scene lasts
  eng::Ref<eng::GameObject> FadingBG;         // empty: the HUD's fade overlay
  eng::Ref<eng::GameObject> PickKeyCardInst;  // the hint of a key-card door used without the card
  eng::Ref<eng::GameObject> DialPadTrigger;   // re-armed when the player leaves an automatic door

  std::string ButtonPush_SFX;  // dial-pad doors sound it too
  std::string KeyCard_SFX;
  std::string ElectronicHack_SFX;
  std::string BombBlow_SFX;
  std::string currentDoorOpenClip;  // set in code
  float SoundVol = 1;
  eng::Ref<eng::AudioSource> audioSource;

  void TriggerDoorOpen();
  void OpenDoor();
  void TriggerDoorOpen_DialPadSeq();
  void TriggerDoorOpenAnimSequence();
  void AfterAnimDoorSequence();
  void ReActivateDoorTrigger();
  void ReActivateDialPadTrigger();
  void Play_DoorSound();

  // The dial pad accepted its code: the door opens (unless the mission takes the code instead)
  // and the running mission hears of it.
  void dialPadAccepted();

  static void bind(eng::Binder<DoorControl>& b);

 protected:
  void onFirstFrame() override;
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

 private:
  void setOwnCollider(bool enabled);
  void fade();
  // The scene's animation object and sound for a staged type; false for the other types.
  bool chooseScene();

  HiddenPlayer hidden_;
};
