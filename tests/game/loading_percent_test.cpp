// The loading screen's percentage: the progress in whole percent, rounded up.
#include <gtest/gtest.h>

#include "shared/loading.h"

namespace {

struct PercentCase {
  float progress;
  int percent;
};

TEST(LoadingPercent, RoundsUpToAWholePercent) {
  const PercentCase cases[] = {
      {0, 0},
      {0.001f, 1},
      {0.437f, 44},
      {0.5f, 50},
      {0.999f, 100},
      {1, 100},
      // The engine's progress steps are not exact in binary and still show as themselves.
      {0.3f, 30},
      {0.6f, 60},
      {0.9f, 90},
  };
  for (const PercentCase& c : cases) EXPECT_EQ(loadingPercent(c.progress), c.percent) << c.progress;
}

}  // namespace
