/*
 * Switches the scene into cutscene mode when its object is activated and back to play when it is
 * deactivated. Activation takes the cameras and the registry afresh, and deactivation works
 * through those same references. The timed end only switches the object off, so it takes the same
 * way back as an end from outside.
 */
#include "missions/cam_far_controller.h"

#include "core/game_manager.h"
#include "core/hud_requests.h"
#include "core/reference_manager.h"
#include "platform/render/camera.h"

ENGINE_REGISTER(CamFarController)

// Metres: cutscenes show the far landscape, and play keeps the distance unless a mission sets
// its own.
static constexpr float kCutsceneFarClip = 2500;

void CamFarController::bind(eng::Binder<CamFarController>& b) {
  b.field("ReferenceManagerInstance", &CamFarController::ReferenceManagerInstance).optional();
  b.field("MainFPSCam", &CamFarController::MainFPSCam).optional();
  b.field("WeaponCam", &CamFarController::WeaponCam).optional();
  b.field("initialMainCam_far", &CamFarController::initialMainCam_far);
  b.field("DeactivateAfter", &CamFarController::DeactivateAfter);
  b.field("Life_Time", &CamFarController::Life_Time);
  b.field("OnAnimEnable", &CamFarController::OnAnimEnable);
  b.field("OnAnimComplete", &CamFarController::OnAnimComplete);
  b.method("DeactivateThis", &CamFarController::DeactivateThis);
}

void CamFarController::onActivate() {
  ReferenceManagerInstance = ReferenceManager::Instance;
  ReferenceManager& r = *ReferenceManagerInstance;
  MainFPSCam = r.MainFPSCam;
  WeaponCam = r.WeaponCam;
  r.uiController->SetPlayerControls(false);
  // Read before the next line overwrites it.
  initialMainCam_far = MainFPSCam->farClip;
  MainFPSCam->farClip = kCutsceneFarClip;
  WeaponCam->setEnabled(false);
  r.gameManager->SetFogTo_CutScene();
  if (DeactivateAfter) invoke(&CamFarController::DeactivateThis, Life_Time);
  OnAnimEnable.raise();
}

void CamFarController::DeactivateThis() {
  gameObject().setActive(false);
}

// Whatever of the registry and the cameras is gone by now is left out.
void CamFarController::onDeactivate() {
  // Drops a pending timed end so that it cannot cut a later activation short. With a Life_Time of
  // 10, deactivated at 4 s and activated again at 6 s, the old call would end the new run at 10 s,
  // after only 4 s.
  cancelInvokes();
  if (eng::Camera* main = MainFPSCam.get()) main->farClip = kCutsceneFarClip;
  ReferenceManager* r = ReferenceManagerInstance.get();
  if (HudRequests* hud = r ? r->uiController.get() : nullptr) hud->SetPlayerControls(true);
  if (eng::Camera* weapons = WeaponCam.get()) weapons->setEnabled(true);
  if (GameManager* game = r ? r->gameManager.get() : nullptr) game->SetFogTo_FPS();
  // Raised last, after the steps back to play.
  OnAnimComplete.raise();
}
