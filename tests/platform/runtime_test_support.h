#pragma once
// Shared pieces of the runtime tests: a world per test with a clean log, and the error lines
// logged since.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/log.h"

namespace runtime_test {

struct WorldTest : ::testing::Test {
  eng::World world;
  void SetUp() override { eng::Log::drain(); }

  // Error lines logged since the last call (or the start of the test); plain lines are dropped.
  static std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const eng::LogLine& line : eng::Log::drain())
      if (line.error()) out.push_back(line.text);
    return out;
  }
};

}  // namespace runtime_test
