// The navigation search's frontier pops cells in the order std::priority_queue does, ties
// included: paths depend on which of two equally good cells comes out first.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <queue>
#include <string>
#include <vector>

#include "platform/kit/navigation/search_frontier.h"

namespace {

struct Entry {
  float estimate;
  int cell;
  bool operator>(const Entry& other) const { return estimate > other.estimate; }
};

struct TieCase {
  const char* name;
  int distinctEstimates;  // few: most entries tie with others
  int pushesPerPop;       // 1 keeps the heap small; more let it grow
};

void PrintTo(const TieCase& c, std::ostream* os) {
  *os << c.name;
}

struct KitSearchFrontierTest : ::testing::TestWithParam<TieCase> {};

// Pushes and pops in a search's rhythm (a few pushes no lower than the last pop, then a pop)
// against std::priority_queue, every pop compared.
TEST_P(KitSearchFrontierTest, PopsInThePriorityQueuesOrder) {
  const TieCase& c = GetParam();
  uint32_t seed = 7;
  auto next = [&seed](int below) {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(below));
  };
  kit::SearchFrontier frontier;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> expected;
  int cell = 0;
  for (int round = 0; round < 8; ++round) {
    frontier.clear();
    expected = {};
    float floor = 0;
    for (int step = 0; step < 3000; ++step) {
      const int pushes = next(2 * c.pushesPerPop + 1) + (expected.empty() ? 1 : 0);
      for (int i = 0; i < pushes; ++i) {
        const float estimate = floor + 0.5f * static_cast<float>(next(c.distinctEstimates));
        frontier.push(estimate, cell);
        expected.push({estimate, cell++});
      }
      floor = expected.top().estimate;
      ASSERT_EQ(frontier.pop(), expected.top().cell) << "round " << round << ", step " << step;
      expected.pop();
    }
    while (!expected.empty()) {
      ASSERT_EQ(frontier.pop(), expected.top().cell) << "round " << round << ", draining";
      expected.pop();
    }
    EXPECT_TRUE(frontier.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Ties, KitSearchFrontierTest,
                         ::testing::Values(TieCase{"AllEqual", 1, 2}, TieCase{"FewValues", 4, 2},
                                           TieCase{"ManyValues", 1000, 2},
                                           TieCase{"GrowingHeap", 6, 5},
                                           TieCase{"SmallHeap", 3, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
