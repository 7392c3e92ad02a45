/*
 * Checks that log lines carry a level and the path of an optional context object, reach a sink as
 * they are written, and are kept up to a limit until drain() takes them.
 */
#include "platform/runtime/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime_test_support.h"

namespace {

struct LogTest : runtime_test::WorldTest {
  // The sink is shared by the whole process and one test's sink captures a local vector by
  // reference, so it must not outlive that test.
  void TearDown() override { eng::Log::setSink(nullptr); }
};

TEST_F(LogTest, PlainWarningAndErrorLinesWithAnOptionalContextObject) {
  auto* door = world.createObject("Door", world.createObject("Level"));
  eng::Log::info("opened");
  eng::Log::warning("closed twice; the second close is ignored", door);
  eng::Log::error("jammed: free the hinge", door);
  auto lines = eng::Log::drain();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].level, eng::LogLevel::Info);
  EXPECT_EQ(lines[0].text, "opened");
  EXPECT_EQ(lines[1].level, eng::LogLevel::Warning);
  EXPECT_FALSE(lines[1].error());
  EXPECT_EQ(lines[1].text, "/Level/Door: closed twice; the second close is ignored");
  EXPECT_TRUE(lines[2].error());
  EXPECT_EQ(lines[2].text, "/Level/Door: jammed: free the hinge");
  // The earlier drain emptied the store.
  EXPECT_TRUE(eng::Log::drain().empty());
}

TEST_F(LogTest, ASinkSeesEveryLineAsItComes) {
  std::vector<std::string> streamed;
  eng::Log::setSink([&](const eng::LogLine& line) { streamed.push_back(line.text); });
  eng::Log::info("one");
  eng::Log::error("two");
  EXPECT_EQ(streamed, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(eng::Log::drain().size(), 2u);  // and they are kept as well
}

TEST_F(LogTest, KeptLinesAreCappedOldestFirst) {
  // Writes one line more than the limit, numbered from 0, so exactly line "0" is dropped and "1"
  // becomes the oldest.
  for (size_t i = 0; i <= eng::Log::kMaxKeptLines; ++i) eng::Log::info(std::to_string(i));
  auto lines = eng::Log::drain();
  ASSERT_EQ(lines.size(), eng::Log::kMaxKeptLines);
  EXPECT_EQ(lines.front().text, "1");
}

}  // namespace
