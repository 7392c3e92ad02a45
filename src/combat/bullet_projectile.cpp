/*
 * Plays a short scripted flight and then hands control back. Activation records both end points,
 * hides the controls, shortens the main camera's view and schedules the start; frames then move
 * one progress value from 0 to 1 that drives position, scale and world time together. Arrival
 * hides the bullet and schedules the hand-back, which undoes the changes to camera and controls
 * and finally deactivates the parent. The world's time scale and the main camera's far clip are
 * shared with the rest of the game, so a flight must run to its hand-back.
 */
#include "combat/bullet_projectile.h"

#include <algorithm>

#include "core/reference_manager.h"
#include "hud/ui_controller.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

ENGINE_REGISTER(BulletProjectile)

namespace {

constexpr float kHoldAfterArrival = 1.5f;  // seconds before control comes back
constexpr float kFarClipInFlight = 1;      // the main camera draws almost nothing meanwhile

void setActiveIf(const eng::Ref<eng::GameObject>& object, bool active) {
  if (eng::GameObject* o = object.get()) o->setActive(active);
}

UIController* hudOf(const ReferenceManager* registry) {
  // Null covers a missing registry, an empty reference and a controller of another type alike;
  // callers treat all three as having no HUD.
  return registry ? dynamic_cast<UIController*>(registry->uiController.get()) : nullptr;
}

}  // namespace

void BulletProjectile::bind(eng::Binder<BulletProjectile>& b) {
  b.field("ReferenceManagerInstance", &BulletProjectile::ReferenceManagerInstance).optional();
  b.field("TouchControlsCanvas", &BulletProjectile::TouchControlsCanvas).optional();
  b.field("Crosshair", &BulletProjectile::Crosshair).optional();
  b.field("hitmarker", &BulletProjectile::hitmarker).optional();
  b.field("AnimBorder", &BulletProjectile::AnimBorder).optional();
  // This field, the camera, the inventory and BulletCam are not marked optional, because
  // activation and the hand-back dereference them unchecked.
  b.field("PlayerObject", &BulletProjectile::PlayerObject);
  b.field("PlayerMainCamera", &BulletProjectile::PlayerMainCamera);
  b.field("WeaponInventoryComp", &BulletProjectile::WeaponInventoryComp);
  b.field("BulletCam", &BulletProjectile::BulletCam);
  b.field("BulletHitObject", &BulletProjectile::BulletHitObject).optional();
  b.field("upperDistanceLimit", &BulletProjectile::upperDistanceLimit);
  b.field("LastKillForce", &BulletProjectile::LastKillForce);
  b.field("ActualinitialPosOfBullet", &BulletProjectile::ActualinitialPosOfBullet);
  b.field("BulletCaminitialPos", &BulletProjectile::BulletCaminitialPos);
  b.field("initialPos", &BulletProjectile::initialPos);
  b.field("finalPos", &BulletProjectile::finalPos);
  b.field("intialScale", &BulletProjectile::intialScale);
  b.field("finalScale", &BulletProjectile::finalScale);
  b.field("intialTimeScale", &BulletProjectile::intialTimeScale).range(0, 100);
  b.field("finalTimeScale", &BulletProjectile::finalTimeScale).range(0, 100);
  b.field("TimetoLerp", &BulletProjectile::TimetoLerp);
  b.field("t", &BulletProjectile::t);
  b.field("initialWait", &BulletProjectile::initialWait);
  b.field("AllowLerp", &BulletProjectile::AllowLerp);
  b.field("isAnimComplete", &BulletProjectile::isAnimComplete);
  b.field("actualCamFarClipPlane", &BulletProjectile::actualCamFarClipPlane);
  b.field("PlayerComponent", &BulletProjectile::PlayerComponent).optional();
  b.method("AllowBulletLerp", &BulletProjectile::AllowBulletLerp);
  b.method("ReActivatePlayerControls", &BulletProjectile::ReActivatePlayerControls);
}

// Hides the mesh and the first child rather than the whole object, which has to stay active for
// the delayed hand-back.
void BulletProjectile::setBulletShown(bool shown) {
  if (auto* mesh = getComponent<eng::MeshRenderer>()) mesh->setEnabled(shown);
  const auto& children = transform().children();
  if (!children.empty()) children.front()->setActive(shown);
}

// Through the HUD, which keeps the controls hidden once the mission is over.
void BulletProjectile::showControls(bool shown) {
  if (UIController* hud = hudOf(ReferenceManagerInstance.get())) {
    hud->SetPlayerControls(shown);
  } else {
    setActiveIf(TouchControlsCanvas, shown);
    setActiveIf(Crosshair, shown);
  }
  // Switched directly with or without a HUD, so the HUD's own rule for hiding controls does not
  // reach it.
  setActiveIf(hitmarker, shown);
}

void BulletProjectile::onActivate() {
  AllowLerp = false;
  isAnimComplete = false;
  t = 0;
  ReferenceManagerInstance = ReferenceManager::Instance;
  setBulletShown(true);
  const eng::Transform& start = ActualinitialPosOfBullet->transform();
  initialPos = start.position();
  // The target's position is read once here; the flight does not follow a target that moves
  // afterwards.
  const eng::GameObject* target = BulletHitObject.get();
  finalPos = target ? target->transform().position() : initialPos;
  transform().setPosition(initialPos);
  transform().setRotation(start.rotation());
  transform().localScale = intialScale;
  const eng::Transform& cameraStart = BulletCaminitialPos->transform();
  BulletCam->transform().setPosition(cameraStart.position());
  BulletCam->transform().setRotation(cameraStart.rotation());
  showControls(false);
  setActiveIf(AnimBorder, true);
  // Until this call sets AllowLerp, onFrame returns early and the bullet rests at its start pose.
  invoke(&BulletProjectile::AllowBulletLerp, initialWait);
  // The real distance must be saved before it is overwritten, since ReActivatePlayerControls
  // restores the camera from this field.
  actualCamFarClipPlane = PlayerMainCamera->farClip;
  PlayerMainCamera->farClip = kFarClipInFlight;
}

void BulletProjectile::AllowBulletLerp() {
  AllowLerp = true;
}

void BulletProjectile::onFrame() {
  if (!AllowLerp) return;
  // A flight of no length arrives at once, so the time scale below stays finite.
  t = TimetoLerp > 0 ? t + world().time.scaledFrameTime / TimetoLerp : 1;
  // The last step usually carries t past 1; clamping lands the bullet exactly on finalPos instead
  // of beyond it.
  const float c = std::clamp(t, 0.0f, 1.0f);
  transform().setPosition(initialPos + (finalPos - initialPos) * c);
  transform().localScale = intialScale + (finalScale - intialScale) * c;
  // With scales 0.1 and 1, halfway through gives 0.55. The new scale also slows the frame time
  // that advances t, so a TimetoLerp of 1 takes roughly 2.6 real seconds.
  world().time.timeScale = intialTimeScale + (finalTimeScale - intialTimeScale) * c;
  if (t >= 1) arrive();
}

void BulletProjectile::arrive() {
  // Stops onFrame from arriving again on the next frame and scheduling a second hand-back.
  AllowLerp = false;
  setBulletShown(false);
  setActiveIf(AnimBorder, false);
  invoke(&BulletProjectile::ReActivatePlayerControls, kHoldAfterArrival);
  // Replaces whatever finalTimeScale the last frame left in force.
  world().time.timeScale = 1;
}

void BulletProjectile::ReActivatePlayerControls() {
  PlayerMainCamera->farClip = actualCamFarClipPlane;
  showControls(true);
  UIController* hud = hudOf(ReferenceManagerInstance.get());
  PlayerComponent = PlayerObject->getComponent<kit::FirstPersonPlayer>();
  kit::FirstPersonPlayer* player = PlayerComponent.get();
  if (player) {
    player->invulnerable = false;
    if (!hud)
      setActiveIf(player->crosshair, true);  // the HUD has shown it unless the mission is over
    setActiveIf(player->hitMarker, true);
  }
  // With no current slot the controls still come back, but no weapon is drawn or reloaded.
  if (kit::WeaponSlot* slot = WeaponInventoryComp->currentSlot()) {
    setActiveIf(slot->weaponMesh, true);
    slot->startSequence("Reload");
    if (slot->sniper) {
      if (player) setActiveIf(player->sniperScope3D, true);
      if (hud) setActiveIf(hud->SniperZoomScope, false);
    }
  }
  isAnimComplete = true;
  // Set again because 1.5 s have passed since arrive did so, and other code may have changed the
  // scale meanwhile.
  world().time.timeScale = 1;
  // Deactivating the parent ends this behaviour's frames; it is the last step.
  if (eng::GameObject* parent = gameObject().parent()) parent->setActive(false);
}
