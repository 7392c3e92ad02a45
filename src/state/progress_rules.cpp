#include "state/progress_rules.h"

#include <algorithm>

#include "state/percent.h"

namespace {

// The last story level id whose completion unlocks another, the id that marks the story played
// to its end, and the last career level id that unlocks another.
constexpr int kLastUnlockingStoryLevel = 11;
constexpr int kLastStoryLevelFlagId = 12;
constexpr int kLastUnlockingCareerLevel = 23;
// The career quota of level id 0.
constexpr int kFirstCareerQuota = 5;

bool isNewest(int unlocked, int levelId) {
  return unlocked == levelId + 1;
}

}  // namespace

StoryProgress storyProgressAfter(StoryProgress before, int levelId) {
  StoryProgress after = before;
  if (!isNewest(before.unlocked, levelId)) return after;  // an older level replayed
  if (levelId <= kLastUnlockingStoryLevel) after.unlocked = before.unlocked + 1;
  if (levelId == kLastStoryLevelFlagId) after.lastLevelPlayed = true;
  return after;
}

int careerUnlockedAfter(int unlocked, int levelId) {
  return isNewest(unlocked, levelId) && levelId <= kLastUnlockingCareerLevel ? unlocked + 1
                                                                             : unlocked;
}

int careerQuota(int levelId) {
  return levelId + kFirstCareerQuota;
}

bool completionAsksForRating(int levelId) {
  return levelId == 0 || levelId == 7;
}

int storyLevelsPlayed(StoryProgress progress) {
  return progress.unlocked - 1 + (progress.lastLevelPlayed ? 1 : 0);
}

float storyCompletionPercent(int played, float totalLevels) {
  if (!(totalLevels > 0)) return 0;
  return static_cast<float>(wholePercentUp(static_cast<float>(played) / totalLevels));
}

float earnedExperience(std::span<const int> levelXps, int played) {
  const auto earned = static_cast<size_t>(std::clamp(played, 0, static_cast<int>(levelXps.size())));
  float xp = 0;
  for (size_t i = 0; i < earned; ++i) xp += static_cast<float>(levelXps[i]);
  return xp;
}
