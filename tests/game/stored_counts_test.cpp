// Grenade and syringe counts change by steps and stay between 0 and the largest int, whatever the
// step or the count already stored.
#include "state/stored_counts.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct StepCase {
  int count;
  int amount;
  int after;
};

TEST(StoredCounts, StepsStayWithinZeroAndTheLargestInt) {
  constexpr int kMax = std::numeric_limits<int>::max();
  const StepCase cases[] = {
      {0, 2, 2},       {4, -1, 3},          {4, -10, 0},
      {0, -1, 0},      {-5, 1, 0},  // a damaged store
      {kMax, 1, kMax}, {kMax - 1, 5, kMax}, {kMax, kMax, kMax},
  };
  for (const StepCase& c : cases)
    EXPECT_EQ(steppedCount(c.count, c.amount), c.after) << c.count << " + " << c.amount;
}

}  // namespace
