// The mode id and the mission outcome: story and career are ids 0 and 1 only, and the first of
// "fail" and "complete" decides a mission.
#include <gtest/gtest.h>

#include "state/game_modes.h"
#include "state/mission_outcome.h"

namespace {

struct ModeCase {
  int modeId;
  bool story;
  bool career;
};

TEST(GameModes, OnlyIdsZeroAndOneAreModes) {
  const ModeCase cases[] = {
      {0, true, false}, {1, false, true}, {2, false, false}, {-1, false, false}};
  for (const ModeCase& c : cases) {
    EXPECT_EQ(isStoryMode(c.modeId), c.story) << c.modeId;
    EXPECT_EQ(isCareerMode(c.modeId), c.career) << c.modeId;
  }
}

struct OutcomeCase {
  const char* name;
  MissionOutcome current;
  MissionOutcome reported;
  MissionOutcome settled;
};

TEST(MissionOutcomeRule, TheFirstReportDecides) {
  using O = MissionOutcome;
  const OutcomeCase cases[] = {
      {"fail first", O::Undecided, O::Failed, O::Failed},
      {"complete first", O::Undecided, O::Completed, O::Completed},
      {"complete after a fail", O::Failed, O::Completed, O::Failed},
      {"fail after a complete", O::Completed, O::Failed, O::Completed},
      {"fail again", O::Failed, O::Failed, O::Failed},
  };
  for (const OutcomeCase& c : cases)
    EXPECT_EQ(settledOutcome(c.current, c.reported), c.settled) << c.name;
}

}  // namespace
