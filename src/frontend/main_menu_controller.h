#pragma once
// The main menu: the player's story progress (current level name, completion percentage and
// experience), the mode, level-grid, settings and quit panels, and the rate, more-apps and
// promotion links. Back from a finished mission with "continue", it reopens the grid of the mode
// just played.
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/runtime/component.h"
#include "platform/ui/text.h"

class LevelSelection;
class SettingsController;

class MainMenuController : public eng::Component {
  ENGINE_CLASS(MainMenuController, eng::Component)
  eng::Ref<LevelSelection> _LevelSelection;
  eng::Ref<LevelSelection> _LevelSelectionCareer;
  eng::Ref<SettingsController> _SettingsController;
  eng::Ref<eng::GameObject> SettingsPanel;
  eng::Ref<eng::GameObject> QuitGamePanel;
  eng::Ref<eng::GameObject> ModesPanel;
  eng::Ref<eng::GameObject> LevelsPanel;
  eng::Ref<eng::GameObject> LevelsPanel_Career;
  eng::Ref<eng::AudioSource> ClickAudioSource;
  std::string RateUSlink;                                  // the application's store id
  std::string StoreAddress = "https://store.example.com";  // the app store's web address
  std::string MoreAppslink;
  std::string GameAdlink;
  std::vector<std::string> LevelNames;  // index = unlocked story levels - 1
  std::vector<int> Level_XPs;           // experience of each story level, in level order
  float TotalLevels = 0;                // story levels, the base of the percentage
  float TotalXP = 0;
  eng::Ref<eng::Text> CurrentLvlTxt;
  eng::Ref<eng::Text> CampaignPercentageTxt;
  eng::Ref<eng::Text> Player_XPTxt;
  // Computed on the first frame.
  float campaign_Percentage = 0;
  float player_XP = 0;
  float TotalLevelsPlayed = 0;
  int CurrentUnlockedLevel = 0;

  void Modes_Pressed();
  void On_Back_FromModesSelection_Pressed();
  void Story_Pressed();
  void Story_Pressed_AdLess();
  void Campaign_Pressed();
  void Campaign_PressedAdless();
  void On_Back_FromLevelSelection_Pressed();
  void On_Back_FromLevelSelectionCareer_Pressed();
  void OnSettingsPressed();
  void OnSettings_QuitPressed();
  void OnQuit_BtnPressed();
  void OnQuit_Yes_BtnPressed();
  void OnQuit_No_BtnPressed();
  void RateUsButton_Pressed();
  void MoreAppsButton_Pressed();
  void GameAdBtn_Pressed();
  void ShowMenuInterstitial();
  void PlayClickSound();

  static void bind(eng::Binder<MainMenuController>& b);

 protected:
  void onFirstFrame() override;

 private:
  void showProgress();
  void reopenModeJustPlayed();
};
