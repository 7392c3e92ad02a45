// The random subset of children: as many distinct ones as asked, kept from 1 to the number of
// children, and none (without drawing for ever) when there are no children.
#include "devices/activate_random_objects.h"

#include <gtest/gtest.h>

#include <set>

#include "../platform/runtime_test_support.h"

namespace devices_test {
namespace {

struct DrawCase {
  int children;
  int totalToActivate;
  size_t shown;
};

class ActivateRandomObjectsTest : public runtime_test::WorldTest,
                                  public ::testing::WithParamInterface<DrawCase> {};

TEST_P(ActivateRandomObjectsTest, ShowsDistinctChildrenInTheCountKeptToTheChildren) {
  const DrawCase& c = GetParam();
  eng::GameObject* parent = world.createObject("Props");
  for (int i = 0; i < c.children; ++i) world.createObject("Prop" + std::to_string(i), parent);
  auto* draw = parent->addComponent<ActivateRandomObjects>();
  draw->totalToActivate = c.totalToActivate;
  steps(1);

  ASSERT_EQ(draw->AllObjects.size(), static_cast<size_t>(c.children));
  const std::set<int> drawn(draw->uniqueRandomList.begin(), draw->uniqueRandomList.end());
  EXPECT_EQ(drawn.size(), c.shown);
  EXPECT_EQ(draw->uniqueRandomList.size(), c.shown);
  for (int i = 0; i < c.children; ++i)
    EXPECT_EQ(draw->AllObjects[i]->activeSelf(), drawn.count(i) == 1) << "child " << i;
}

INSTANTIATE_TEST_SUITE_P(Counts, ActivateRandomObjectsTest,
                         ::testing::Values(DrawCase{4, 2, 2}, DrawCase{4, 4, 4}, DrawCase{4, 0, 1},
                                           DrawCase{4, -3, 1}, DrawCase{3, 7, 3},
                                           DrawCase{0, 2, 0}));

}  // namespace
}  // namespace devices_test
