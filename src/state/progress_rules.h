#pragma once
// The rules of story and career progress over the stored counts: which completion unlocks the
// next level or asks for a rating, and how much of the story has been played.
#include <span>

// The story's progress as the store holds it.
struct StoryProgress {
  int unlocked = 0;              // "LevelsPrefs": level id n is playable when n < unlocked
  bool lastLevelPlayed = false;  // "LastLevelPlayedPrefs" is 1

  bool operator==(const StoryProgress&) const = default;
};

// The progress after completing story level `levelId`. Only the newest unlocked level unlocks
// the next one (up to id 11); completing id 12 as the newest marks the story played to its end.
StoryProgress storyProgressAfter(StoryProgress before, int levelId);
// The unlocked career levels after completing career level `levelId`: only the newest unlocked
// one unlocks the next, up to id 23.
int careerUnlockedAfter(int unlocked, int levelId);
// The kills that complete career level `levelId`: 5 at the first level, one more at each next.
int careerQuota(int levelId);

// Completing level id 0 or 7, of either mode, asks the player for a rating too.
bool completionAsksForRating(int levelId);

// Story levels played: every unlocked level before the newest, and the last one once played.
int storyLevelsPlayed(StoryProgress progress);
// The share of the story played, in whole percent rounded up.
float storyCompletionPercent(int played, float totalLevels);
// The experience earned: that of the first `played` levels.
float earnedExperience(std::span<const int> levelXps, int played);
