#pragma once
// The bullet camera after a long-range kill: activating the bullet's parent (the registry's
// LastBulletCam) hides the player's controls and shows a bullet flying in slow motion from a fixed
// start to the dying target, seen through the bullet camera. Time speeds up from
// intialTimeScale to finalTimeScale over the flight; 1.5 s after the bullet arrives the controls
// come back through the HUD (which keeps them hidden once the mission is over), with the weapon
// drawn again and reloading.
#include "platform/runtime/component.h"

namespace eng {
class Camera;
}
namespace kit {
class FirstPersonPlayer;
class WeaponInventory;
}  // namespace kit
class ReferenceManager;

class BulletProjectile : public eng::Component {
  ENGINE_CLASS(BulletProjectile, eng::Component)

  eng::Ref<ReferenceManager> ReferenceManagerInstance;  // on activation
  eng::Ref<eng::GameObject> TouchControlsCanvas;
  eng::Ref<eng::GameObject> Crosshair;
  eng::Ref<eng::GameObject> hitmarker;
  eng::Ref<eng::GameObject> AnimBorder;  // the cinematic border shown during the flight
  eng::Ref<eng::GameObject> PlayerObject;
  eng::Ref<eng::Camera> PlayerMainCamera;
  eng::Ref<kit::WeaponInventory> WeaponInventoryComp;
  eng::Ref<eng::GameObject> BulletCam;
  // The flight's target: the dying soldier's struck zone or the dying drone. A weak handle: a
  // target gone before the flight starts ends it where it began.
  eng::Ref<eng::GameObject> BulletHitObject;
  float upperDistanceLimit = 30;  // metres: a soldier killed farther away gets the bullet camera
  float LastKillForce = 0;        // handed to the soldier's ragdoll death after the camera
  eng::Ref<eng::GameObject> ActualinitialPosOfBullet;  // the bullet's start pose
  eng::Ref<eng::GameObject> BulletCaminitialPos;       // the camera's start pose
  glm::vec3 initialPos{0};                             // on activation
  glm::vec3 finalPos{0};                               // on activation
  glm::vec3 intialScale{1};
  glm::vec3 finalScale{1};
  float intialTimeScale = 0.1f;
  float finalTimeScale = 1;
  float TimetoLerp = 1;  // seconds of game time; 0 or less ends the flight at once
  float t = 0;           // flight progress, 0 to 1
  float initialWait = 0;
  bool AllowLerp = false;
  bool isAnimComplete = false;  // control has been handed back
  float actualCamFarClipPlane = 1000;
  eng::Ref<kit::FirstPersonPlayer> PlayerComponent;  // when control is handed back

  void AllowBulletLerp();
  void ReActivatePlayerControls();

  static void bind(eng::Binder<BulletProjectile>& b);

 protected:
  void onActivate() override;
  void onFrame() override;

 private:
  void showControls(bool shown);
  void setBulletShown(bool shown);
  void arrive();
};
