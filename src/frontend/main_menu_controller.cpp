/*
 * Handles the main menu's buttons, which mostly open and close panels, and restores the menu when
 * its scene starts. The first frame resets cursor and time, fills the progress texts from the
 * stored progress and, if the player has just left gameplay, reopens the panel that fits the mode
 * played. Opening a level grid sets the shared ModeId, shows the grid's panel and lets its
 * LevelSelection choose the entry. The grids in turn call PlayClickSound here, so their clicks go
 * through this object's audio source.
 */
#include "frontend/main_menu_controller.h"

#include <fmt/format.h>

#include "ads/ads_controller.h"
#include "frontend/click_sound.h"
#include "frontend/level_selection.h"
#include "frontend/settings_controller.h"
#include "platform/device/device.h"
#include "platform/runtime/world.h"
#include "shared/store_address.h"
#include "state/clamped_index.h"
#include "state/game_modes.h"
#include "state/progress_rules.h"
#include "state/static_variables.h"
#include "state/stored_progress.h"

ENGINE_REGISTER(MainMenuController)

void MainMenuController::bind(eng::Binder<MainMenuController>& b) {
  using M = MainMenuController;
  b.field("_LevelSelection", &M::_LevelSelection);
  b.field("_LevelSelectionCareer", &M::_LevelSelectionCareer);
  b.field("_SettingsController", &M::_SettingsController);
  b.field("SettingsPanel", &M::SettingsPanel);
  b.field("QuitGamePanel", &M::QuitGamePanel);
  b.field("ModesPanel", &M::ModesPanel);
  b.field("LevelsPanel", &M::LevelsPanel);
  b.field("LevelsPanel_Career", &M::LevelsPanel_Career);
  b.field("ClickAudioSource", &M::ClickAudioSource);
  b.field("RateUSlink", &M::RateUSlink);
  b.field("StoreAddress", &M::StoreAddress);
  b.field("MoreAppslink", &M::MoreAppslink);
  b.field("GameAdlink", &M::GameAdlink);
  b.field("LevelNames", &M::LevelNames);
  b.field("Level_XPs", &M::Level_XPs);
  b.field("TotalLevels", &M::TotalLevels);
  b.field("TotalXP", &M::TotalXP);
  b.field("CurrentLvlTxt", &M::CurrentLvlTxt);
  b.field("CampaignPercentageTxt", &M::CampaignPercentageTxt);
  b.field("Player_XPTxt", &M::Player_XPTxt);
  b.field("campaign_Percentage", &M::campaign_Percentage);
  b.field("player_XP", &M::player_XP);
  b.field("TotalLevelsPlayed", &M::TotalLevelsPlayed);
  b.field("CurrentUnlockedLevel", &M::CurrentUnlockedLevel);
  b.method("Modes_Pressed", &M::Modes_Pressed);
  b.method("On_Back_FromModesSelection_Pressed", &M::On_Back_FromModesSelection_Pressed);
  b.method("Story_Pressed", &M::Story_Pressed);
  b.method("Story_Pressed_AdLess", &M::Story_Pressed_AdLess);
  b.method("Campaign_Pressed", &M::Campaign_Pressed);
  b.method("Campaign_PressedAdless", &M::Campaign_PressedAdless);
  b.method("On_Back_FromLevelSelection_Pressed", &M::On_Back_FromLevelSelection_Pressed);
  b.method("On_Back_FromLevelSelectionCareer_Pressed",
           &M::On_Back_FromLevelSelectionCareer_Pressed);
  b.method("OnSettingsPressed", &M::OnSettingsPressed);
  b.method("OnSettings_QuitPressed", &M::OnSettings_QuitPressed);
  b.method("OnQuit_BtnPressed", &M::OnQuit_BtnPressed);
  b.method("OnQuit_Yes_BtnPressed", &M::OnQuit_Yes_BtnPressed);
  b.method("OnQuit_No_BtnPressed", &M::OnQuit_No_BtnPressed);
  b.method("RateUsButton_Pressed", &M::RateUsButton_Pressed);
  b.method("MoreAppsButton_Pressed", &M::MoreAppsButton_Pressed);
  b.method("GameAdBtn_Pressed", &M::GameAdBtn_Pressed);
  b.method("ShowMenuInterstitial", &M::ShowMenuInterstitial);
  b.method("PlayClickSound", &M::PlayClickSound);
}

namespace {
using SV = StaticVariables;
// Level ids start at 0, so the last one is one below the count: 10 levels would end at id 9.
constexpr int kLastStoryLevelId = StaticVariables::kStoryLevels - 1;
}  // namespace

void MainMenuController::onFirstFrame() {
  eng::Device::ReleaseCursorLock();
  // Set outright, so the menu runs at normal speed whatever scale was in force before.
  world().time.timeScale = 1;
  eng::Device::neverSleep = true;
  showProgress();
  if (SV::CameFromGamePlay) {
    // Cleared at once so that one return from gameplay reopens a panel only once.
    SV::CameFromGamePlay = false;
    reopenModeJustPlayed();
  }
  _SettingsController->SetAllInStartFromPrefs();
}

void MainMenuController::showProgress() {
  const StoryProgress progress = storedStoryProgress();
  const int unlocked = progress.unlocked;
  CurrentUnlockedLevel = unlocked;
  // A hand-edited store must not index past the names.
  if (!LevelNames.empty())
    CurrentLvlTxt->text = LevelNames[clampedIndex(unlocked - 1, LevelNames.size())];
  // The percentage and the experience both follow from the played count, not from the unlocked
  // count that picks the level name above.
  const int played = storyLevelsPlayed(progress);
  TotalLevelsPlayed = static_cast<float>(played);
  campaign_Percentage = storyCompletionPercent(played, TotalLevels);
  CampaignPercentageTxt->text = fmt::format("{} %", campaign_Percentage);
  // Adds to the value the field already holds, so this method must run only once per menu: a start
  // value of 100 with 250 earned gives 350, and a second call would add the 250 again.
  player_XP += earnedExperience(Level_XPs, played);
  Player_XPTxt->text = fmt::format("{} / {}", player_XP, TotalXP);
}

// Relies on ModeId and LevelID as the mission left them. Both must be read before a handler is
// called, because the handlers overwrite ModeId and selecting the start level overwrites LevelID.
void MainMenuController::reopenModeJustPlayed() {
  // The interstitial was already asked for when the mission was left.
  if (isStoryMode(SV::ModeId)) {
    // The last story level has no next one to offer, so the choice of modes opens instead of the
    // story grid.
    if (SV::LevelID == kLastStoryLevelId) {
      Modes_Pressed();
    } else {
      Story_Pressed_AdLess();
    }
  } else if (isCareerMode(SV::ModeId)) {
    // A mode that matches neither test leaves the main menu as it is.
    Campaign_PressedAdless();
  }
}

void MainMenuController::Modes_Pressed() {
  PlayClickSound();
  ModesPanel->setActive(true);
}

void MainMenuController::On_Back_FromModesSelection_Pressed() {
  ModesPanel->setActive(false);
  PlayClickSound();
}

void MainMenuController::Story_Pressed() {
  // Outlives this menu: reopenModeJustPlayed reads it after the mission to find the way back to
  // this grid.
  SV::ModeId = 0;
  PlayClickSound();
  ShowMenuInterstitial();
  LevelsPanel->setActive(true);
  // Rereads the unlocked count itself, so it gives the right entry even if the panel was just
  // activated for the first time and the grid's own first frame has not run yet.
  _LevelSelection->Set_Start_Level();
}

// Mirrors Story_Pressed apart from the interstitial, so a change to how the story grid opens has
// to be made in both.
void MainMenuController::Story_Pressed_AdLess() {
  SV::ModeId = 0;
  PlayClickSound();
  LevelsPanel->setActive(true);
  _LevelSelection->Set_Start_Level();
}

// Takes the same steps as Story_Pressed, on the career panel and its own LevelSelection. The mode
// number has to be one that isCareerMode accepts, or the return from a mission would not reopen
// this grid.
void MainMenuController::Campaign_Pressed() {
  SV::ModeId = 1;
  PlayClickSound();
  ShowMenuInterstitial();
  LevelsPanel_Career->setActive(true);
  _LevelSelectionCareer->Set_Start_Level();
}

// The career counterpart of Story_Pressed_AdLess, to be kept in step with Campaign_Pressed in the
// same way.
void MainMenuController::Campaign_PressedAdless() {
  SV::ModeId = 1;
  PlayClickSound();
  LevelsPanel_Career->setActive(true);
  _LevelSelectionCareer->Set_Start_Level();
}

// Closes the story grid only. Opening it did not hide ModesPanel, so a modes panel that was open
// is still there behind it. ModeId keeps its value.
void MainMenuController::On_Back_FromLevelSelection_Pressed() {
  LevelsPanel->setActive(false);
  PlayClickSound();
}

void MainMenuController::On_Back_FromLevelSelectionCareer_Pressed() {
  LevelsPanel_Career->setActive(false);
  PlayClickSound();
}

void MainMenuController::OnSettingsPressed() {
  PlayClickSound();
  SettingsPanel->setActive(true);
}

void MainMenuController::OnSettings_QuitPressed() {
  PlayClickSound();
  SettingsPanel->setActive(false);
}

void MainMenuController::OnQuit_BtnPressed() {
  PlayClickSound();
  QuitGamePanel->setActive(true);
}

void MainMenuController::OnQuit_Yes_BtnPressed() {
  PlayClickSound();
  eng::Device::Quit();
}

void MainMenuController::OnQuit_No_BtnPressed() {
  PlayClickSound();
  QuitGamePanel->setActive(false);
}

void MainMenuController::RateUsButton_Pressed() {
  PlayClickSound();
  // This address is put together from two scene fields, while the other two link buttons open
  // theirs as they stand.
  eng::Device::OpenURL(storeDetailsAddress(StoreAddress, RateUSlink));
}

void MainMenuController::MoreAppsButton_Pressed() {
  PlayClickSound();
  eng::Device::OpenURL(MoreAppslink);
}

void MainMenuController::GameAdBtn_Pressed() {
  PlayClickSound();
  eng::Device::OpenURL(GameAdlink);
}

// Shared by the two handlers that open a grid with an interstitial, and bound so that scene events
// can ask for one too.
void MainMenuController::ShowMenuInterstitial() {
  // Without an advertising controller (the menu loaded on its own) nothing is asked for.
  if (AdsController::Instance) AdsController::Instance->ShowInterstitialWithFallback();
}

// Whether anything is heard depends on the sound-effects setting, which playClickSound checks, so
// callers need no test of their own.
void MainMenuController::PlayClickSound() {
  playClickSound(ClickAudioSource);
}
