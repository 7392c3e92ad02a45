// The settings panel of the gameplay pause panel: the look sensitivity reaches the player's look
// controller at start and at once when the slider moves, and the sound toggles apply the scene's
// sound settings (listener volume and music) as well as the menu music.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "core/reference_manager.h"
#include "frontend/settings_controller.h"
#include "platform/audio/audio_counts.h"
#include "platform/audio/audio_listener.h"
#include "platform/kit/player/look_controller.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/event_list.h"
#include "platform/runtime/log.h"
#include "platform/runtime/world.h"
#include "shared/bg_music_control.h"
#include "shared/sound_controller.h"
#include "state/static_variables.h"

namespace frontend_test {
namespace {

namespace fs = std::filesystem;

// A store of its own and, once built, a world with the music owner, a registry with its sound
// settings, the player's camera and the pause panel's settings.
class GameplaySettingsTest : public ::testing::Test {
 protected:
  GameplaySettingsTest() {
    fs::create_directories(dir_);
    eng::Preferences::install(eng::PreferenceStore::open(dir_ / "prefs.sqlite"));
    eng::Log::drain();
  }
  ~GameplaySettingsTest() override {
    world_.reset();
    eng::Preferences::install(nullptr);
    eng::AudioListener::volume = 1;
    fs::remove_all(dir_);
  }

  void store(int sound, int music, float sensitivity) {
    eng::PreferenceStore& prefs = eng::Preferences::get();
    prefs.setInt(StaticVariables::SFX_OnPrefs, sound);
    prefs.setInt(StaticVariables::Music_OnPrefs, music);
    prefs.setFloat(StaticVariables::Look_SensitivityPrefs, sensitivity);
  }

  // Builds the scene in a new world (one world at a time) and runs its first frame.
  void start() {
    world_.reset();
    world_ = std::make_unique<eng::World>();
    eng::World& world = *world_;
    {
      eng::World::Construction hold(world);
      eng::GameObject* musicObject = world.createObject("Music");
      music = musicObject->addComponent<eng::AudioSource>();
      musicObject->addComponent<BG_MusicControl>()->BGMusicAS = music;

      auto* registry = world.createObject("Registry")->addComponent<ReferenceManager>();
      registry->soundController = registry->gameObject().addComponent<SoundController>();
      eng::GameObject* camera = world.createObject("FPSCamera", world.createObject("Player"));
      look = camera->addComponent<kit::LookController>();
      registry->FPSCamera = camera;

      eng::GameObject* panel = world.createObject("SettingsPanel");
      settings = panel->addComponent<SettingsController>();
      settings->isGamePlay = true;
      settings->referenceManager = registry;
      settings->ClickAudioSource = panel->addComponent<eng::AudioSource>();
      for (ButtonAttributes* toggle :
           {&settings->Sound_ToggleBtn_Attributes, &settings->Music_ToggleBtn_Attributes,
            &settings->AutoFire_ToggleBtn_Attributes}) {
        toggle->OnObj = world.createObject("On", panel);
        toggle->OffObj = world.createObject("Off", panel);
      }
      slider = world.createObject("Sensitivity", panel)->addComponent<eng::Slider>();
      slider->maxValue = 10;
      settings->Sensitivity_Slider = slider;
      eng::EventList::Entry changed;
      changed.targetComponent = settings;
      changed.operation = "OnSensitivity_SliderChanged";
      slider->onValueChanged.addEntry(changed);
    }
    world.step(1 / 60.0f);
  }

  std::unique_ptr<eng::World> world_;
  eng::AudioSource* music = nullptr;
  kit::LookController* look = nullptr;
  SettingsController* settings = nullptr;
  eng::Slider* slider = nullptr;

 private:
  fs::path dir_ =
      fs::temp_directory_path() / ("fps-settings-" + std::to_string(getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(GameplaySettingsTest, TheLookControllerTakesTheStoredSensitivityAndEverySliderMove) {
  store(1, 1, 4.5f);
  start();
  EXPECT_FLOAT_EQ(look->sensitivity, 4.5f);
  EXPECT_FLOAT_EQ(slider->value, 4.5f);

  slider->value = 6.0f;
  EXPECT_FLOAT_EQ(look->sensitivity, 6.0f);
  EXPECT_FLOAT_EQ(StaticVariables::Look_Sensitivity, 6.0f);
  EXPECT_FLOAT_EQ(eng::Preferences::get().getFloat(StaticVariables::Look_SensitivityPrefs), 6.0f);
}

struct ToggleCase {
  const char* name;
  int storedSound, storedMusic;
  void (SettingsController::*press)();
  float listenerVolume;
  bool musicMuted;
};

TEST_F(GameplaySettingsTest, TogglesApplyTheSceneSoundSettings) {
  const ToggleCase cases[] = {
      {"sound off", 1, 1, &SettingsController::OnTogglePressed_SoundFX, 0, true},
      {"sound on with music on", 0, 1, &SettingsController::OnTogglePressed_SoundFX, 1, false},
      {"sound on with music off", 0, 0, &SettingsController::OnTogglePressed_SoundFX, 1, true},
      {"music off", 1, 1, &SettingsController::OnTogglePressed_MusicFX, 1, true},
      {"music on with sound on", 1, 0, &SettingsController::OnTogglePressed_MusicFX, 1, false},
      {"music on with sound off", 0, 0, &SettingsController::OnTogglePressed_MusicFX, 0, true},
  };
  for (const ToggleCase& c : cases) {
    store(c.storedSound, c.storedMusic, 3);
    start();
    std::invoke(c.press, settings);
    EXPECT_EQ(eng::AudioListener::volume, c.listenerVolume) << c.name;
    EXPECT_EQ(music->mute.get(), c.musicMuted) << c.name;
  }
}

// The stored states are all read before any is shown: music switched off in the store stays
// muted from the start, even while the run state still says it was on.
TEST_F(GameplaySettingsTest, StartingWithMusicStoredOffNeverUnmutesIt) {
  store(1, 0, 3);
  StaticVariables::Music_On = true;
  const int muteChangesBefore = eng::AudioCounts::muteChanges;
  start();
  EXPECT_TRUE(music->mute.get());
  EXPECT_EQ(eng::AudioCounts::muteChanges - muteChangesBefore, 1);  // muted once, never unmuted
  EXPECT_FALSE(StaticVariables::Music_On);
}

TEST_F(GameplaySettingsTest, AFaultyRegistryIsReportedAndTheSettingIsStillStored) {
  store(1, 1, 3);
  start();
  settings->referenceManager->FPSCamera = world_->createObject("NoLookController");
  eng::Log::drain();
  slider->value = 5.0f;
  bool named = false;
  for (const eng::LogLine& line : eng::Log::drain())
    named |= line.error() &&
             line.text.find("NoLookController has no LookController") != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_FLOAT_EQ(eng::Preferences::get().getFloat(StaticVariables::Look_SensitivityPrefs), 5.0f);
}

}  // namespace
}  // namespace frontend_test
