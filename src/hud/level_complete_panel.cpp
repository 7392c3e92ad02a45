#include "hud/level_complete_panel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "hud/ui_controller.h"
#include "platform/prefs/preferences.h"
#include "platform/ui/text.h"
#include "state/clamped_index.h"
#include "state/static_variables.h"

ENGINE_REGISTER(LevelCompletePanel)

using SV = StaticVariables;

void LevelCompletePanel::bind(eng::Binder<LevelCompletePanel>& b) {
  b.field("CurrentLvlNoTxt", &LevelCompletePanel::CurrentLvlNoTxt);
  b.field("killsTxt", &LevelCompletePanel::killsTxt);
  b.field("headShotsTxt", &LevelCompletePanel::headShotsTxt);
  b.field("levelXPTxt", &LevelCompletePanel::levelXPTxt);
  b.field("CurrentLvlTxt", &LevelCompletePanel::CurrentLvlTxt);
  b.field("CampaignPercentageTxt", &LevelCompletePanel::CampaignPercentageTxt);
  b.field("Player_XPTxt", &LevelCompletePanel::Player_XPTxt);
  b.field("LevelNames", &LevelCompletePanel::LevelNames);
  b.field("Level_XPs", &LevelCompletePanel::Level_XPs);
  b.field("TotalLevels", &LevelCompletePanel::TotalLevels);
  b.field("TotalXP", &LevelCompletePanel::TotalXP);
  b.field("campaign_Percentage", &LevelCompletePanel::campaign_Percentage);
  b.field("player_XP", &LevelCompletePanel::player_XP);
  b.field("TotalLevelsPlayed", &LevelCompletePanel::TotalLevelsPlayed);
  b.field("CurrentUnlockedLevel", &LevelCompletePanel::CurrentUnlockedLevel);
}

void LevelCompletePanel::onFirstFrame() {
  const eng::PreferenceStore& store = eng::Preferences::get();
  const int unlocked = store.getInt(SV::LevelsPrefs);
  CurrentUnlockedLevel = unlocked;
  // "LevelsPrefs" - 1 is the newest unlocked level; a damaged store is kept inside the arrays.
  CurrentLvlTxt->text = LevelNames.at(clampedIndex(unlocked - 1, LevelNames.size()));
  const int played = unlocked - 1 + (store.getInt(SV::isLastLevelPlayedPrefs) == 1 ? 1 : 0);
  TotalLevelsPlayed = static_cast<float>(played);
  CurrentLvlNoTxt->text = "LEVEL  " + UIController::ToDualDigit(SV::LevelID + 1);
  killsTxt->text = UIController::ToDualDigit(SV::EnemiesKilled);
  headShotsTxt->text = UIController::ToDualDigit(SV::TotalHeadShots);
  levelXPTxt->text =
      UIController::ToDualDigit(Level_XPs.at(clampedIndex(unlocked - 1, Level_XPs.size())));
  campaign_Percentage = std::ceil(TotalLevelsPlayed / TotalLevels * 100);
  CampaignPercentageTxt->text = fmt::format("{} %", campaign_Percentage);
  const size_t earned = std::min(static_cast<size_t>(std::max(played, 0)), Level_XPs.size());
  for (size_t i = 0; i < earned; ++i) player_XP += static_cast<float>(Level_XPs[i]);
  for (int xp : Level_XPs) TotalXP += static_cast<float>(xp);
  Player_XPTxt->text = fmt::format("{} / {}", player_XP, TotalXP);
}
