#pragma once
// The scene registry of a gameplay scene: its main objects and behaviours, reachable by every
// gameplay behaviour through Instance. It is created before every other behaviour of the scene,
// and resets the per-mission run state then.
#include "platform/runtime/component.h"

namespace eng {
class Camera;
}

class GameManager;
class HudRequests;
class MissionScript;
class StoryLevelNames;
class StoredSettings;
class SoundController;

class ReferenceManager : public eng::Component {
  ENGINE_CLASS(ReferenceManager, eng::Component)

  // The registry of the running scene: set on creation, cleared on destruction.
  static inline eng::Ref<ReferenceManager> Instance;

  // The scene's main behaviours; the HUD, the level-complete statistics and the settings panel
  // sit in layers above this one and are held through the interfaces they implement.
  eng::Ref<GameManager> gameManager;
  eng::Ref<HudRequests> uiController;            // the UIController
  eng::Ref<StoryLevelNames> levelCompletePanel;  // the LevelCompletePanel
  eng::Ref<StoredSettings> settingsController;   // the pause panel's SettingsController
  eng::Ref<SoundController> soundController;

  eng::Ref<eng::GameObject> Player;                // carries the kit's FirstPersonPlayer
  eng::Ref<eng::GameObject> PlayerDieOnMinesObj;   // the ragdoll shown after a mine death
  eng::Ref<eng::GameObject> FPSCamera;             // carries the kit's LookController
  eng::Ref<eng::GameObject> WeaponsRoot;           // carries the kit's WeaponInventory
  eng::Ref<eng::GameObject> PlayerCharacterModel;  // carries the kit's PlayerBodyModel
  eng::Ref<eng::GameObject> PlayerControls;        // root of the touch controls
  eng::Ref<eng::GameObject> PlayerCrosshair;
  eng::Ref<eng::GameObject> PlayerHUDIndicator;  // on creation: the HudIndicatorCanvas's object
  eng::Ref<eng::Camera> MainFPSCam;
  eng::Ref<eng::Camera> WeaponCam;

  // Environment pieces that mission scripts switch on and off.
  eng::Ref<eng::GameObject> EnvWater;
  eng::Ref<eng::GameObject> TunnelWater;
  eng::Ref<eng::GameObject> SewerTunnel;
  eng::Ref<eng::GameObject> SewerTunnelEndDoor;
  eng::Ref<eng::GameObject> Sewers_and_Tunnels;
  eng::Ref<eng::GameObject> DonHeli;
  eng::Ref<eng::GameObject> Env_Chapter_1;  // story environment
  eng::Ref<eng::GameObject> Env_Chapter_2;  // career environment

  eng::Ref<eng::GameObject> LastBulletCam;  // activating it starts the bullet camera

  // The mission scripts, one per story mission and one for career mode; each stays empty until
  // the scene places its script.
  eng::Ref<MissionScript> Level01, Level02, Level03, Level04, Level05, Level06, Level07, Level08,
      Level09, Level10, Level11, Level12, Level13;
  eng::Ref<MissionScript> LevelCareer;

  // The script of story mission `number` (1 to 13), or nullptr.
  MissionScript* storyMission(int number) const;

  static void bind(eng::Binder<ReferenceManager>& b);

 protected:
  void onCreate() override;
  void onDestroy() override;
};
