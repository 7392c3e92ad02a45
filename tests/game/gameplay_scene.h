#pragma once
// Tests on the real Gameplay scene: a preference store of the test's own, and a world per load.
// The process-wide state the scene changes (run state, master volume, fog) is put back after.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "../platform/runtime_test_support.h"
#include "platform/render/render_settings.h"
#include "platform/runtime/world.h"
#include "state/static_variables.h"

namespace game_test {

class GameplaySceneTest : public ::testing::Test, public runtime_test::FrameSteps {
 protected:
  GameplaySceneTest();
  ~GameplaySceneTest() override;

  // The story slot each test starts in: the last one, whose mission the scene does not hold, so
  // that no mission script runs unless the test places one.
  static constexpr int kSlotWithoutMission = 11;

  // A new world (the old one ends first) with the scene loaded and its first frame run; false,
  // with a test failure, when the scene does not load.
  bool loadGameplay(uint64_t seed = 1);

  std::unique_ptr<eng::World> world;
  eng::World& steppedWorld() override { return *world; }

 private:
  // The run state's fields, as the test found them.
  struct RunState {
    int levelId = StaticVariables::LevelID;
    int modeId = StaticVariables::ModeId;
    int totalGrenades = StaticVariables::TotalGrenades;
    int weaponInHand = StaticVariables::CurrentWeaponInHandIndex;
    bool keyCardPicked = StaticVariables::KeyCardPicked;
    bool noFallDamage = StaticVariables::noFallDamage;
    int dronesDestroyed = StaticVariables::TotalDronesDestroyed;
    int headShots = StaticVariables::TotalHeadShots;
    int totalEnemies = StaticVariables::TotalEnemies;
    int enemiesKilled = StaticVariables::EnemiesKilled;
    bool sfxOn = StaticVariables::SFX_On;
    bool musicOn = StaticVariables::Music_On;
    bool autoFireOn = StaticVariables::AutoFire_On;
    float lookSensitivity = StaticVariables::Look_Sensitivity;
    bool cameFromGamePlay = StaticVariables::CameFromGamePlay;
    void restore() const;
  };

  std::filesystem::path dir_;
  RunState runState_;
  float masterVolume_;
  float fogStart_ = eng::RenderSettings::fogStartDistance;
  float fogEnd_ = eng::RenderSettings::fogEndDistance;
};

}  // namespace game_test
