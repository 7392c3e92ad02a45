// Without HOME and XDG_DATA_HOME the program has no default preference store: only the commands
// that open it may fail, with a message saying how to fix it; everything else still works.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fps_process.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using app_test::ProcessResult;
using ::testing::HasSubstr;

// Starts from the test's own environment, so the child differs from a normal run only in the two
// entries left out.
std::vector<std::string> environmentWithoutHome() {
  std::vector<std::string> entries;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    // rfind with position 0 matches at the start only, and the = is part of the match: HOME=/x is
    // dropped, while HOMEPAGE=/x or OLDHOME=/x stays.
    if (entry.rfind("HOME=", 0) != 0 && entry.rfind("XDG_DATA_HOME=", 0) != 0)
      entries.push_back(entry);
  }
  return entries;
}

struct Row {
  std::vector<std::string> args;
  bool succeeds;
};

TEST(PrefsLocation, WithoutHomeOnlyTheStoreOpeningCommandsFail) {
  const fs::path dir = fs::temp_directory_path() / ("fps-nohome-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path prefs = dir / "prefs.sqlite";
  // The last two rows differ only in --prefs, which shows that naming a store is enough to do
  // without the variables. No row sends input, so console reads an empty standard input and ends.
  const std::vector<Row> rows{
      {{"--help"}, true},
      {{"check"}, true},
      {{"check", "--help"}, true},
      {{"console", "--help"}, true},
      {{"console", "--prefs", prefs.string()}, true},
      {{"console"}, false},
  };
  for (const Row& row : rows) {
    std::string command = "fps";
    for (const std::string& a : row.args) command += " " + a;
    // Names the command line in a failure, since all rows share the same checks.
    SCOPED_TRACE(command);
    const ProcessResult r = app_test::runFpsWithEnvironment(environmentWithoutHome(), row.args);
    if (row.succeeds) {
      EXPECT_EQ(r.exitCode, 0) << r.err;
    } else {
      EXPECT_EQ(r.exitCode, 1) << r.err;
      EXPECT_THAT(r.err, HasSubstr("neither XDG_DATA_HOME nor HOME is set"));
      EXPECT_THAT(r.err, HasSubstr("Set HOME"));
      EXPECT_THAT(r.err, HasSubstr("--prefs PATH"));
    }
  }
  fs::remove_all(dir);
}

}  // namespace
