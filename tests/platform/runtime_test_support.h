#pragma once
// Shared pieces of the engine and game tests: frames run at a fixture's own frame time, a world
// per test with a clean log, and the error lines logged since.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/log.h"
#include "platform/runtime/world.h"

namespace runtime_test {

// `count` frames of `frameTime` each, and the frames that cover `seconds`, rounded to the nearest.
inline void steps(eng::World& world, int count, float frameTime) {
  for (int i = 0; i < count; ++i) world.step(frameTime);
}
inline void runFor(eng::World& world, float seconds, float frameTime) {
  steps(world, static_cast<int>(std::lround(seconds / frameTime)), frameTime);
}

// Runs frames of the world a fixture names; fixtures that build a new world per load share it too.
class FrameSteps {
 public:
  // `count` frames of the fixture's frame time, or of `frameTime`.
  void steps(int count) { steps(count, frameTime_); }
  void steps(int count, float frameTime) { runtime_test::steps(steppedWorld(), count, frameTime); }
  // The frames that cover `seconds` at the fixture's frame time.
  void runFor(float seconds) { runtime_test::runFor(steppedWorld(), seconds, frameTime_); }

 protected:
  explicit FrameSteps(float frameTime) : frameTime_(frameTime) {}
  virtual ~FrameSteps() = default;
  virtual eng::World& steppedWorld() = 0;

 private:
  float frameTime_;
};

struct WorldTest : ::testing::Test, FrameSteps {
  eng::World world;
  explicit WorldTest(float frameTime = 0.1f) : FrameSteps(frameTime) {}
  void SetUp() override { eng::Log::drain(); }

  // Error lines logged since the last call (or the start of the test); plain lines are dropped.
  static std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const eng::LogLine& line : eng::Log::drain())
      if (line.error()) out.push_back(line.text);
    return out;
  }

 protected:
  eng::World& steppedWorld() override { return world; }
};

}  // namespace runtime_test
