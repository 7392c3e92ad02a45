// Story and career progress: only the newest unlocked level unlocks the next, within the mode's
// levels; the first and eighth levels ask for a rating; the played count, completion percentage
// and experience follow the stored progress.
#include "state/progress_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the progress rules as plain functions, each with a table of stored values, a level and
// the expected result. Level ids count from 0 while the unlocked number counts from 1, so the
// newest level's id is one less than that number. The flag beside it in StoryProgress marks the
// end of the story.
struct StoryCase {
  const char* name;
  StoryProgress before;
  int levelId;
  StoryProgress after;
};

// With 4 unlocked, id 3 is the newest and gives 5; with 9 unlocked the same id changes nothing. An
// unlocked number of 0 matches no id and stays 0.
TEST(ProgressRules, StoryCompletionUnlocksOnlyFromTheNewestLevel) {
  const StoryCase cases[] = {
      {"first level", {1, false}, 0, {2, false}},
      {"newest level", {4, false}, 3, {5, false}},
      {"older level replayed", {9, false}, 3, {9, false}},
      {"level ahead of the store", {2, false}, 5, {2, false}},
      {"last story level", {12, false}, 11, {13, false}},
      {"last story level replayed", {13, false}, 11, {13, false}},
      {"id 12 as the newest marks the end", {13, false}, 12, {13, true}},
      {"id 12 not the newest", {12, false}, 12, {12, false}},
      {"the end stays marked", {13, true}, 12, {13, true}},
      {"a damaged store", {0, false}, 0, {0, false}},
  };
  for (const StoryCase& c : cases)
    EXPECT_EQ(storyProgressAfter(c.before, c.levelId), c.after) << c.name;
}

struct CareerCase {
  const char* name;
  int unlocked;
  int levelId;
  int after;
};

// Career progress has no end flag and stops at 25: id 23 raises 24 to 25, while id 24, though the
// newest, leaves 25 as it is.
TEST(ProgressRules, CareerCompletionUnlocksOnlyFromTheNewestLevel) {
  const CareerCase cases[] = {
      {"first level", 1, 0, 2},          {"newest level", 3, 2, 4},
      {"older level replayed", 5, 2, 5}, {"last unlocking level", 24, 23, 25},
      {"last career level", 25, 24, 25},
  };
  for (const CareerCase& c : cases)
    EXPECT_EQ(careerUnlockedAfter(c.unlocked, c.levelId), c.after) << c.name;
}

struct RatingCase {
  int levelId;
  bool asks;
};

// The ids are 0 and 7; their neighbours 1, 6 and 8 guard against an error of one.
TEST(ProgressRules, CompletingTheFirstAndTheEighthLevelAsksForARating) {
  const RatingCase cases[] = {{0, true}, {1, false}, {6, false},
                              {7, true}, {8, false}, {11, false}};
  for (const RatingCase& c : cases)
    EXPECT_EQ(completionAsksForRating(c.levelId), c.asks) << c.levelId;
}

struct PlayedCase {
  StoryProgress progress;
  int played;
  float percent;  // of 12 story levels
};

// The newest level counts as played only once the end is marked: 5 unlocked gives 4 without the
// flag and 5 with it. Five of 12 is 41.7 %, shown as 42.
TEST(ProgressRules, PlayedLevelsAndPercentageFollowTheStoredProgress) {
  const PlayedCase cases[] = {
      {{1, false}, 0, 0},     {{4, false}, 3, 25}, {{6, false}, 5, 42},
      {{13, false}, 12, 100}, {{5, true}, 5, 42},
  };
  for (const PlayedCase& c : cases) {
    EXPECT_EQ(storyLevelsPlayed(c.progress), c.played) << c.progress.unlocked;
    EXPECT_EQ(storyCompletionPercent(c.played, 12), c.percent) << c.played;
  }
  // Whole shares stay whole: 3 of 10 is 30 %, not 31.
  EXPECT_EQ(storyCompletionPercent(3, 10), 30);
}

struct ExperienceCase {
  int played;
  float earned;
};

// Sums the first `played` entries: 2 gives 100 + 200 = 300. A negative count earns nothing, and 7
// stops at the list's total of 600.
TEST(ProgressRules, ExperienceIsThatOfTheLevelsPlayed) {
  const std::vector<int> xps = {100, 200, 300};
  const ExperienceCase cases[] = {{-1, 0}, {0, 0}, {1, 100}, {2, 300}, {3, 600}, {7, 600}};
  for (const ExperienceCase& c : cases)
    EXPECT_EQ(earnedExperience(xps, c.played), c.earned) << c.played;
}

}  // namespace
