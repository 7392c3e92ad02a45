#pragma once
// The level-complete panel's statistics. The first time the panel is shown (after the unlock
// step, so the stored progress includes the level just won) it shows the completed level's
// number, the mission's kills and head shots, the name and experience of the newest unlocked
// story level, the story completion percentage and the experience earned out of the total. It
// also holds the story level names that the HUD titles use.
#include <string>
#include <vector>

#include "core/story_level_names.h"

namespace eng {
class Text;
}

class LevelCompletePanel : public StoryLevelNames {
  ENGINE_CLASS(LevelCompletePanel, StoryLevelNames)

  eng::Ref<eng::Text> CurrentLvlNoTxt;  // the completed level's number
  eng::Ref<eng::Text> killsTxt;
  eng::Ref<eng::Text> headShotsTxt;
  eng::Ref<eng::Text> levelXPTxt;     // experience of the newest unlocked story level
  eng::Ref<eng::Text> CurrentLvlTxt;  // name of the newest unlocked story level
  eng::Ref<eng::Text> CampaignPercentageTxt;
  eng::Ref<eng::Text> Player_XPTxt;  // "earned / total"

  std::vector<std::string> LevelNames;  // story level names by level id
  std::vector<int> Level_XPs;           // experience of each story level, in level order
  float TotalLevels = 12;               // number of story levels: the percentage's base
  float TotalXP = 0;                    // the sum of Level_XPs is added to it

  // Computed on the first frame.
  float campaign_Percentage = 0;
  float player_XP = 0;
  float TotalLevelsPlayed = 0;
  int CurrentUnlockedLevel = 0;  // stored "LevelsPrefs"

  const std::vector<std::string>& storyLevelNames() const override { return LevelNames; }

  static void bind(eng::Binder<LevelCompletePanel>& b);

 protected:
  void onFirstFrame() override;
};
