/*
 * Checks the world's clock and its random numbers. The time tests step the world with chosen frame
 * lengths and scales, then read the clock and the count of fixed physics steps. The random tests
 * draw many values and check bounds, repeatability from a seed, and empty or reversed ranges.
 * Float ranges include both ends, int ranges leave out the upper one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "platform/runtime/component.h"
#include "runtime_test_support.h"

namespace {

using runtime_test::WorldTest;
struct TimeTest : WorldTest {};
struct RandomTest : WorldTest {};

// ---- Time

TEST_F(TimeTest, AdvancesScaledAndReal) {
  world.step(0.1f);
  world.time.timeScale = 0.5f;
  world.step(0.2f);
  world.time.timeScale = 0;
  world.step(0.3f);
  EXPECT_FLOAT_EQ(world.time.frameTime, 0.3f);
  EXPECT_FLOAT_EQ(world.time.scaledFrameTime, 0);
  // Each frame adds its length times the scale in force: 0.1 * 1 + 0.2 * 0.5 + 0.3 * 0 = 0.2 s,
  // against 0.6 s of real time.
  EXPECT_NEAR(world.time.gameTime, 0.2, 1e-6);
  EXPECT_NEAR(world.time.realTime, 0.6, 1e-6);
  EXPECT_EQ(world.time.frame, 3u);
}

struct PhysicsCase {
  float frameTime;
  float timeScale;
  int frames;
  uint64_t steps;
};

void PrintTo(const PhysicsCase& c, std::ostream* os) {
  *os << c.frames << " frames of " << c.frameTime << " s at scale " << c.timeScale;
}

class PhysicsSteps : public WorldTest, public ::testing::WithParamInterface<PhysicsCase> {};

TEST_P(PhysicsSteps, FixedAtTwoHundredthsOfScaledTime) {
  world.time.timeScale = GetParam().timeScale;
  for (int i = 0; i < GetParam().frames; ++i) world.step(GetParam().frameTime);
  EXPECT_EQ(world.time.physicsSteps, GetParam().steps);
}

// A step is 0.02 s of scaled time and remainders carry over: 600 frames of 1/60 s are 10 s and
// give 500 steps. One frame can hold several, as 0.25 s gives 12 with half a step left.
INSTANTIATE_TEST_SUITE_P(
    Time, PhysicsSteps,
    ::testing::Values(PhysicsCase{0.02f, 1, 1000, 1000}, PhysicsCase{1.0f / 60, 1, 600, 500},
                      PhysicsCase{0.01f, 1, 101, 50}, PhysicsCase{0.1f, 0.5f, 10, 25},
                      PhysicsCase{0.25f, 1, 1, 12}, PhysicsCase{0.05f, 0, 100, 0}));

// ---- Random

TEST(Random, TheSameSeedGivesTheSameSequence) {
  std::vector<float> first, second;
  {
    // Each world has its own scope, so the second starts afresh from the seed with the first
    // already gone.
    eng::World world(42);
    for (int i = 0; i < 8; ++i) first.push_back(world.randomRange(0.0f, 1.0f));
  }
  {
    eng::World world(42);
    for (int i = 0; i < 8; ++i) second.push_back(world.randomRange(0.0f, 1.0f));
  }
  EXPECT_EQ(first, second);
  eng::World other(43);
  EXPECT_NE(other.randomRange(0.0f, 1.0f), first[0]);
}

struct FloatRange {
  float a, b;
};

void PrintTo(const FloatRange& r, std::ostream* os) {
  *os << "[" << r.a << ", " << r.b << "]";
}

class RandomFloat : public WorldTest, public ::testing::WithParamInterface<FloatRange> {};

TEST_P(RandomFloat, StaysWithinTheClosedRange) {
  auto [a, b] = GetParam();
  // Started at the opposite ends, so the first draw replaces both.
  float low = b, high = a;
  for (int i = 0; i < 20000; ++i) {
    float f = world.randomRange(a, b);
    ASSERT_GE(f, a);
    ASSERT_LE(f, b);
    low = std::min(low, f);
    high = std::max(high, f);
  }
  // Both ends are reachable when the range is a few steps wide.
  if (std::nextafter(std::nextafter(a, b), b) >= b) {
    // For example, 16777216 and 16777218 are neighbouring floats, so 20000 draws should hit both;
    // for 0 to 1 that cannot be expected.
    EXPECT_EQ(low, a);
    EXPECT_EQ(high, b);
  }
}

INSTANTIATE_TEST_SUITE_P(Random, RandomFloat,
                         ::testing::Values(FloatRange{0, 1}, FloatRange{-5, 5},
                                           FloatRange{1, std::nextafter(1.0f, 2.0f)},
                                           FloatRange{100, std::nextafter(100.0f, 200.0f)},
                                           FloatRange{16777216.0f, 16777218.0f},
                                           FloatRange{-1e-38f, 1e-38f}));

TEST_F(RandomTest, IntStaysWithinTheHalfOpenRange) {
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) seen.insert(world.randomRange(-2, 3));
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(world.randomRange(7, 8), 7);
  // A range that ends at the largest int must still leave that value out.
  int most = std::numeric_limits<int>::max();
  for (int i = 0; i < 100; ++i) EXPECT_LT(world.randomRange(most - 3, most), most);
}

TEST_F(RandomTest, AnEmptyRangeGivesItsStart) {
  EXPECT_EQ(world.randomRange(4, 4), 4);
  EXPECT_EQ(world.randomRange(9, 2), 9);
  EXPECT_EQ(world.randomRange(2.5f, 2.5f), 2.5f);
  EXPECT_EQ(world.randomRange(3.0f, 1.0f), 3.0f);
  // Comparisons with NaN are false, so such an end is not above the start and the range counts as
  // empty.
  EXPECT_EQ(world.randomRange(1.0f, std::nanf("")), 1.0f);
}

}  // namespace
