/*
 * Fills the panel's texts once, on its first frame, from two sources: StaticVariables for the
 * mission just played, and the stored story progress for the unlocked level, the completion
 * percentage and the experience. The unlock must be stored before the panel is first activated, or
 * these figures lag one level behind.
 */
#include "hud/level_complete_panel.h"

#include <fmt/format.h>

#include "hud/ui_controller.h"
#include "platform/ui/text.h"
#include "state/clamped_index.h"
#include "state/progress_rules.h"
#include "state/static_variables.h"
#include "state/stored_progress.h"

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
  const StoryProgress progress = storedStoryProgress();
  const int unlocked = progress.unlocked;
  // The clamp cannot help an empty LevelNames: no index is valid then and at() throws.
  CurrentUnlockedLevel = unlocked;
  // "LevelsPrefs" - 1 is the newest unlocked level; a damaged store is kept inside the arrays.
  CurrentLvlTxt->text = LevelNames.at(clampedIndex(unlocked - 1, LevelNames.size()));
  const int played = storyLevelsPlayed(progress);
  TotalLevelsPlayed = static_cast<float>(played);
  // Level ids count from 0, so id 4 is shown as "LEVEL  05".
  CurrentLvlNoTxt->text = "LEVEL  " + UIController::ToDualDigit(SV::LevelID + 1);
  killsTxt->text = UIController::ToDualDigit(SV::EnemiesKilled);
  headShotsTxt->text = UIController::ToDualDigit(SV::TotalHeadShots);
  // Clamped against its own size, because Level_XPs may be shorter or longer than LevelNames.
  levelXPTxt->text =
      UIController::ToDualDigit(Level_XPs.at(clampedIndex(unlocked - 1, Level_XPs.size())));
  campaign_Percentage = storyCompletionPercent(played, TotalLevels);
  CampaignPercentageTxt->text = fmt::format("{} %", campaign_Percentage);
  // Both sums are added to what the fields already hold, so a starting value from the scene data
  // counts, and a second run would add the experience twice. The same function gives both figures:
  // the levels played for the earned part, the whole list for the total.
  player_XP += earnedExperience(Level_XPs, played);
  TotalXP += earnedExperience(Level_XPs, static_cast<int>(Level_XPs.size()));
  Player_XPTxt->text = fmt::format("{} / {}", player_XP, TotalXP);
}
