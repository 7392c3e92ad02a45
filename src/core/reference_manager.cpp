#include "core/reference_manager.h"

#include "core/game_manager.h"
#include "core/hud_requests.h"
#include "core/stored_settings.h"
#include "core/story_level_names.h"
#include "platform/hud_indicators/hud_indicator_canvas.h"
#include "platform/render/camera.h"
#include "shared/sound_controller.h"
#include "state/static_variables.h"

ENGINE_REGISTER(ReferenceManager)

// Before every other behaviour of the scene, the first-run defaults' -90 included.
static constexpr int kReferenceManagerOrder = -100;

void ReferenceManager::bind(eng::Binder<ReferenceManager>& b) {
  b.executionOrder(kReferenceManagerOrder);
  b.staticField("Instance", &ReferenceManager::Instance);
  b.field("GameManager", &ReferenceManager::gameManager);
  b.field("UIController", &ReferenceManager::uiController);
  b.field("LevelCompletePanel", &ReferenceManager::levelCompletePanel);
  b.field("SettingsController", &ReferenceManager::settingsController);
  b.field("SoundController", &ReferenceManager::soundController);
  b.field("Player", &ReferenceManager::Player);
  b.field("PlayerDieOnMinesObj", &ReferenceManager::PlayerDieOnMinesObj);
  b.field("FPSCamera", &ReferenceManager::FPSCamera);
  b.field("WeaponsRoot", &ReferenceManager::WeaponsRoot);
  b.field("PlayerCharacterModel", &ReferenceManager::PlayerCharacterModel);
  b.field("PlayerControls", &ReferenceManager::PlayerControls);
  b.field("PlayerCrosshair", &ReferenceManager::PlayerCrosshair);
  b.field("PlayerHUDIndicator", &ReferenceManager::PlayerHUDIndicator).optional();
  b.field("MainFPSCam", &ReferenceManager::MainFPSCam);
  b.field("WeaponCam", &ReferenceManager::WeaponCam);
  b.field("EnvWater", &ReferenceManager::EnvWater);
  b.field("TunnelWater", &ReferenceManager::TunnelWater);
  b.field("SewerTunnel", &ReferenceManager::SewerTunnel);
  b.field("SewerTunnelEndDoor", &ReferenceManager::SewerTunnelEndDoor);
  b.field("Sewers_and_Tunnels", &ReferenceManager::Sewers_and_Tunnels);
  b.field("DonHeli", &ReferenceManager::DonHeli);
  b.field("Env_Chapter_1", &ReferenceManager::Env_Chapter_1);
  b.field("Env_Chapter_2", &ReferenceManager::Env_Chapter_2);
  b.field("LastBulletCam", &ReferenceManager::LastBulletCam);
}

void ReferenceManager::onCreate() {
  Instance = this;
  if (auto* canvas = world().findObjectOfType<hud::HudIndicatorCanvas>(true))
    PlayerHUDIndicator = &canvas->gameObject();
  StaticVariables::Reset();
}

void ReferenceManager::onDestroy() {
  if (Instance == this) Instance.reset();
}
