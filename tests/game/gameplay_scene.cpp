/*
 * Gives each test a temporary directory with its own preference store and, on request, a freshly
 * loaded Gameplay world. The member initialisers copy the static run state, volume and fog before
 * the constructor body changes the mode and slot, and the destructor writes those copies back.
 */
#include "gameplay_scene.h"

#include <unistd.h>

#include "platform/audio/audio_listener.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/scene_files.h"

namespace game_test {

namespace fs = std::filesystem;

GameplaySceneTest::GameplaySceneTest()
    : FrameSteps(1.0f / 60),
      dir_(fs::temp_directory_path() /
           ("fps-gameplay-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name())),
      masterVolume_(eng::AudioListener::volume) {
  fs::create_directories(dir_);
  eng::Preferences::install(eng::PreferenceStore::open(dir_ / "prefs.sqlite"));
  StaticVariables::ModeId = 0;
  StaticVariables::LevelID = kSlotWithoutMission;
}

GameplaySceneTest::~GameplaySceneTest() {
  // The world ends while the test's store is still installed, and the store is taken out before
  // its directory is deleted.
  world.reset();
  eng::Preferences::install(nullptr);
  fs::remove_all(dir_);
  runState_.restore();
  eng::AudioListener::volume = masterVolume_;
  eng::RenderSettings::fogStartDistance = fogStart_;
  eng::RenderSettings::fogEndDistance = fogEnd_;
}

void GameplaySceneTest::RunState::restore() const {
  StaticVariables::LevelID = levelId;
  StaticVariables::ModeId = modeId;
  StaticVariables::TotalGrenades = totalGrenades;
  StaticVariables::CurrentWeaponInHandIndex = weaponInHand;
  StaticVariables::KeyCardPicked = keyCardPicked;
  StaticVariables::noFallDamage = noFallDamage;
  StaticVariables::TotalDronesDestroyed = dronesDestroyed;
  StaticVariables::TotalHeadShots = headShots;
  StaticVariables::TotalEnemies = totalEnemies;
  StaticVariables::EnemiesKilled = enemiesKilled;
  StaticVariables::SFX_On = sfxOn;
  StaticVariables::Music_On = musicOn;
  StaticVariables::AutoFire_On = autoFireOn;
  StaticVariables::Look_Sensitivity = lookSensitivity;
  StaticVariables::CameFromGamePlay = cameFromGamePlay;
}

bool GameplaySceneTest::loadGameplay(uint64_t seed) {
  // Without this, make_unique would build the new world while the old one was still alive.
  world.reset();
  world = std::make_unique<eng::World>(seed);
  eng::SceneFiles::of(*world).setDirectory(FPS_SOURCE_SCENES);
  std::string error;
  if (!world->scenes().load("Gameplay", &error)) {
    ADD_FAILURE() << error;
    return false;
  }
  steps(1);
  return true;
}

}  // namespace game_test
