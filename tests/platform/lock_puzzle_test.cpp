// The lock puzzle's outcome operations, reached by delayed calls by name.
#include <gtest/gtest.h>

#include <string>

#include "platform/lock_puzzle/lock_activator.h"
#include "runtime_test_support.h"

namespace {

struct OutcomeCase {
  // The name handed to invoke(), which also becomes the suffix of the test's name.
  const char* operation;
  int wins, losses;
};

struct LockActivatorTest : runtime_test::WorldTest, ::testing::WithParamInterface<OutcomeCase> {};

// Counts both outcomes, so a call that raised the wrong event, or both, would show.
TEST_P(LockActivatorTest, ADelayedCallByNameRaisesItsOutcomeOnce) {
  const OutcomeCase& c = GetParam();
  auto* lock = world.createObject("Lock")->addComponent<lock_puzzle::LockActivator>();
  int wins = 0, losses = 0;
  lock->onWin.addListener([&] { ++wins; });
  lock->onLose.addListener([&] { ++losses; });
  lock->invoke(c.operation, 0.5f);
  for (int i = 0; i < 24; ++i) world.step(1.0f / 60);  // 0.4 s
  EXPECT_EQ(wins + losses, 0);
  // Now 84 steps, or 1.4 s, have passed: well beyond the 0.5 s delay, so a call that repeated
  // itself would have had time to raise its event again.
  for (int i = 0; i < 60; ++i) world.step(1.0f / 60);
  EXPECT_EQ(wins, c.wins);
  EXPECT_EQ(losses, c.losses);
  EXPECT_TRUE(errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Outcomes, LockActivatorTest,
                         ::testing::Values(OutcomeCase{"Win", 1, 0}, OutcomeCase{"Lose", 0, 1}),
                         [](const auto& info) { return std::string(info.param.operation); });

}  // namespace
