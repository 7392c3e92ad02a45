// Restarts of the game: each folder in tests/scripts/game is a sequence of program runs, one per
// script in name order, against the game's own scenes and one shared preference store, so a later
// run sees what an earlier one stored. Every run must be clean.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "../app/fps_process.h"

namespace frontend_test {
namespace {

namespace fs = std::filesystem;

const fs::path kGameScripts = fs::path(FPS_TEST_DATA).parent_path() / "scripts" / "game";

std::vector<std::string> sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> sequences() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kGameScripts))
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  return sorted(names);
}

std::vector<std::string> runsOf(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".fps") names.push_back(entry.path().filename().string());
  return sorted(names);
}

class Relaunch : public ::testing::TestWithParam<std::string> {
 protected:
  Relaunch() { fs::create_directories(dir_); }
  ~Relaunch() override { fs::remove_all(dir_); }

  fs::path dir_ =
      fs::temp_directory_path() / ("fps-relaunch-" + std::to_string(getpid()) + "-" + GetParam());
};

TEST_P(Relaunch, EveryRunOnTheSharedStoreRunsClean) {
  const fs::path folder = kGameScripts / GetParam();
  const std::vector<std::string> runs = runsOf(folder);
  ASSERT_GE(runs.size(), 2u) << folder << " needs a script per run";
  for (const std::string& run : runs) {
    const app_test::ProcessResult r = app_test::runFps(
        {"console", (folder / run).string(), "--prefs", (dir_ / "prefs.sqlite").string()});
    ASSERT_EQ(r.exitCode, 0) << folder / run << '\n' << r.err;
  }
}

INSTANTIATE_TEST_SUITE_P(GameScripts, Relaunch, ::testing::ValuesIn(sequences()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace frontend_test
