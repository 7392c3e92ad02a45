#pragma once
// The gameplay controller: activates the chosen story level, switches the environment for career
// mode, sets the fog, places and turns the player, ends the mission after the player's death or a
// mine, handles grenade, syringe and gun pickups, plays the syringe injection and runs the level's
// radar dishes. Mission scripts, devices, the kit and scene events call its operations.
#include <string>
#include <vector>

#include "platform/runtime/component.h"

namespace eng {
class Animator;
class EventList;
class Rigidbody;
}  // namespace eng
namespace kit {
class FirstPersonPlayer;
class WeaponInventory;
}  // namespace kit

class HudRequests;
class MissionScript;
class ReferenceManager;

class GameManager : public eng::Component {
  ENGINE_CLASS(GameManager, eng::Component)

  eng::Ref<ReferenceManager> ReferenceManagerInstance;  // on creation

  // Testing mode: level and mode come from here, whatever the menu chose.
  bool isTesting = false;
  int Testing_LevelID = 1;  // one-based
  int Testing_ModeID = 0;   // 0 story, 1 career

  eng::Ref<eng::GameObject> Levels;  // child n is story level id n

  // Copied from the registry on creation.
  eng::Ref<eng::GameObject> Player;
  eng::Ref<eng::GameObject> FPSCamera;
  eng::Ref<eng::GameObject> WeaponsRoot;
  eng::Ref<eng::GameObject> PlayerControls;
  eng::Ref<eng::GameObject> PlayerCrosshair;

  // Fog start and end distances, metres.
  float fogStartDistance_FPS = 30;
  float fogEndDistance_FPS = 150;
  float fogStartDistance_Cutscene = 60;
  float fogEndDistance_Cutscene = 300;

  // The push handed to a soldier's ragdoll death after a head shot, or after any other kill.
  float HeadShot_BulletForce = 60;
  float Normal_BulletForce = 30;

  eng::Ref<eng::Rigidbody> PlayerDeadBody_RB;  // the mine ragdoll's body
  float ForceOnBody = 20;                      // upper bound of the ragdoll's upward push
  float showfailPanelAfter = 3;                // seconds from a mine death to the fail panel
  std::string FailInstStr = "You stepped on a mine";
  std::string FailInstStr_OnDie = "You were killed";
  float showfailPanelAfter_OnSimpleDie = 2;  // seconds from an ordinary death to the fail panel

  std::vector<eng::Ref<eng::Animator>> Radars;  // the level's radar dishes

  int grenadesToAdd = 2;  // per grenade pickup; also what an ammunition pickup gives weapon 8
  // What an ammunition pickup adds to the weapon at position 3 to 7 of the kit's weapon order;
  // pickups for other weapons keep their own amount.
  int weapon_3_AmmoPickAmount = 12;
  int weapon_4_AmmoPickAmount = 60;
  int weapon_5_AmmoPickAmount = 64;
  int weapon_6_AmmoPickAmount = 10;
  int weapon_7_AmmoPickAmount = 100;

  // On the first frame.
  eng::Ref<kit::FirstPersonPlayer> PlayerComponent;
  eng::Ref<kit::WeaponInventory> WeaponInventoryComp;

  void DisplayVisibleBody();
  void ActivateFading();
  void SetTimeScaleTo(float timeScale);
  // Puts the player at `levelPos` and turns the camera to its rotation.
  void SetPlayerPosition(eng::Ref<eng::GameObject> levelPos);
  void SetPlayerRot(eng::Ref<eng::GameObject> rotation);
  void SetFogTo_FPS();
  void SetFogTo_CutScene();
  // Sets `object` active or not (`state`) after `delay` seconds of game time.
  void SetObjectDelayed(eng::Ref<eng::GameObject> object, float delay, bool state);
  eng::Routine DisableAfter(eng::Ref<eng::GameObject> object, float delay, bool state);
  void DiePlayerOnMines();
  void ShowLevelFailPanel();
  void ShowLevelFailPanel_OnSimpleDie();
  void OnGrenadePick();
  void OnHealthSyringe_Pick();
  void OnHealthSyringe_Use();
  void OnInjectAnimComplete();
  void StartRadars();
  void StopRadars();
  void OnGunPickUp();
  // What an ammunition pickup for `weaponNumber`, whose own amount is `ownAmount`, adds.
  int ammoPickAmount(int weaponNumber, int ownAmount) const;

  static void bind(eng::Binder<GameManager>& b);

 protected:
  void onCreate() override;
  void onFirstFrame() override;

 private:
  ReferenceManager& registry() const;
  HudRequests& hud() const;
  kit::FirstPersonPlayer& player() const;
  // Turns the camera to `rotation` and lets looking continue from there.
  void turnCamera(const eng::GameObject& rotation);
  // The injection's end: `ender`'s when a mission script took it, else this controller's own.
  void endInjection(const eng::Ref<MissionScript>& ender);
  // The completion event of the player's injection cutscene, or nullptr without one.
  eng::EventList* injectionCompletion() const;
  // The grenade weapon's ammunition set to the stored count.
  void giveStoredGrenadesToWeapon();

  bool diedOnMines_ = false;
};
