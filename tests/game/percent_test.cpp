// Every percentage the game shows: a share in whole percent, rounded up.
#include "state/percent.h"

#include <gtest/gtest.h>

namespace {

struct PercentCase {
  float fraction;
  int percent;
};

TEST(Percent, RoundsUpToAWholePercent) {
  const PercentCase cases[] = {
      {0, 0},
      {0.001f, 1},
      {0.437f, 44},
      {0.5f, 50},
      {0.999f, 100},
      {1, 100},
      // Shares that are not exact in single precision still show as themselves.
      {0.07f, 7},
      {0.3f, 30},
      {0.6f, 60},
      {0.9f, 90},
      {3.0f / 10, 30},
  };
  for (const PercentCase& c : cases) EXPECT_EQ(wholePercentUp(c.fraction), c.percent) << c.fraction;
}

}  // namespace
