/*
 * Holds the scene's shared objects and level scripts, and publishes itself through the static
 * Instance so that other code can reach them. It is created before the scene's other behaviours,
 * which may therefore read Instance in their own onCreate. Creation also resets the run state, and
 * destruction withdraws Instance.
 */
#include "core/reference_manager.h"

#include <iterator>

#include "core/game_manager.h"
#include "core/hud_requests.h"
#include "core/mission_script.h"
#include "core/stored_settings.h"
#include "core/story_level_names.h"
#include "platform/hud_indicators/hud_indicator_canvas.h"
#include "platform/render/camera.h"
#include "shared/sound_controller.h"
#include "state/static_variables.h"

ENGINE_REGISTER(ReferenceManager)

// Before every other behaviour of the scene, the first-run defaults' -90 included.
static constexpr int kReferenceManagerOrder = -100;

// The level scripts are optional, so a scene need not hold every mission; whoever asks for one has
// to expect nullptr. PlayerHUDIndicator is optional because onCreate looks for it.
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
  b.field("Level01", &ReferenceManager::Level01).optional();
  b.field("Level02", &ReferenceManager::Level02).optional();
  b.field("Level03", &ReferenceManager::Level03).optional();
  b.field("Level04", &ReferenceManager::Level04).optional();
  b.field("Level05", &ReferenceManager::Level05).optional();
  b.field("Level06", &ReferenceManager::Level06).optional();
  b.field("Level07", &ReferenceManager::Level07).optional();
  b.field("Level08", &ReferenceManager::Level08).optional();
  b.field("Level09", &ReferenceManager::Level09).optional();
  b.field("Level10", &ReferenceManager::Level10).optional();
  b.field("Level11", &ReferenceManager::Level11).optional();
  b.field("Level12", &ReferenceManager::Level12).optional();
  b.field("Level13", &ReferenceManager::Level13).optional();
  b.field("LevelCareer", &ReferenceManager::LevelCareer).optional();
}

// Mission numbers start at 1 and the table at 0, so mission 3 is read from index 2, Level03.
// Numbers outside 1 to 13 give nullptr, as does a mission the scene has left empty. The table's
// order is the mapping, so a new level has to be added at its end.
MissionScript* ReferenceManager::storyMission(int number) const {
  const eng::Ref<MissionScript>* missions[] = {&Level01, &Level02, &Level03, &Level04, &Level05,
                                               &Level06, &Level07, &Level08, &Level09, &Level10,
                                               &Level11, &Level12, &Level13};
  if (number < 1 || number > static_cast<int>(std::size(missions))) return nullptr;
  return missions[number - 1]->get();
}

// Instance is replaced without a check, so the registry created last is the current one. The
// indicator found in the scene takes precedence over a bound one, which stays only when no canvas
// is found.
void ReferenceManager::onCreate() {
  Instance = this;
  if (auto* canvas = world().findObjectOfType<hud::HudIndicatorCanvas>(true))
    PlayerHUDIndicator = &canvas->gameObject();
  // Runs this early so that values written by later behaviours, such as the game controller's test
  // level and mode, are not wiped by it.
  StaticVariables::Reset();
}

// Clears Instance only while it still points here. If the next scene's registry was created before
// this one is destroyed, the newer one stays in place.
void ReferenceManager::onDestroy() {
  if (Instance == this) Instance.reset();
}
