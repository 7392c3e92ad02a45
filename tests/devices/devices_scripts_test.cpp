// The Devices scene played through the console: every tests/scripts/devices/*.fps and every
// tests/walkthroughs/*.fps runs clean against the game's own scenes (with the program options that
// a NAME.args next to it holds, printing what NAME.out holds, when there is one), and a
// walkthrough plays only as a player can (no command that reaches past the controls).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../app/fps_process.h"

namespace devices_test {
namespace {

namespace fs = std::filesystem;

const fs::path kTests = fs::path(FPS_TEST_DATA).parent_path();
const fs::path kDeviceScripts = kTests / "scripts" / "devices";
const fs::path kWalkthroughs = kTests / "walkthroughs";

std::vector<fs::path> scriptsIn(const fs::path& folder) {
  std::vector<fs::path> scripts;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".fps") scripts.push_back(entry.path());
  std::sort(scripts.begin(), scripts.end());
  return scripts;
}

std::vector<fs::path> allScripts() {
  std::vector<fs::path> all = scriptsIn(kDeviceScripts);
  for (const fs::path& walk : scriptsIn(kWalkthroughs)) all.push_back(walk);
  return all;
}

// The words of NAME.args beside the script, when there is one.
std::vector<std::string> optionsOf(const fs::path& script) {
  std::vector<std::string> options;
  std::ifstream in(fs::path(script).replace_extension(".args"));
  for (std::string word; in >> word;) options.push_back(word);
  return options;
}

class DeviceScript : public ::testing::TestWithParam<fs::path> {
 protected:
  DeviceScript() { fs::create_directories(dir_); }
  ~DeviceScript() override { fs::remove_all(dir_); }

  app_test::ProcessResult run() {
    std::vector<std::string> args{"console",  GetParam().string(),
                                  "--prefs",  (dir_ / "prefs.sqlite").string(),
                                  "--scenes", FPS_SOURCE_SCENES};
    for (std::string& option : optionsOf(GetParam())) args.push_back(std::move(option));
    return app_test::runFps(args);
  }

 private:
  fs::path dir_ = fs::temp_directory_path() /
                  ("fps-devices-" + std::to_string(getpid()) + "-" + GetParam().stem().string());
};

// A script with a NAME.out beside it prints exactly that (a walkthrough whose bot plays the same
// way on every run).
TEST_P(DeviceScript, RunsCleanInTheGameScenes) {
  const app_test::ProcessResult r = run();
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const fs::path expected = fs::path(GetParam()).replace_extension(".out");
  if (fs::exists(expected)) {
    std::ostringstream text;
    text << std::ifstream(expected).rdbuf();
    EXPECT_EQ(r.out, text.str());
  }
}

INSTANTIATE_TEST_SUITE_P(Devices, DeviceScript, ::testing::ValuesIn(allScripts()),
                         [](const auto& info) {
                           return info.param.parent_path().filename().string() + "_" +
                                  info.param.stem().string();
                         });

TEST(UseCommand, WithoutAUseButtonFailsSayingWhichSceneHasOne) {
  const fs::path dir = fs::temp_directory_path() / ("fps-use-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const app_test::ProcessResult r = app_test::runFps(
      {"console", "--prefs", (dir / "prefs.sqlite").string(), "--scenes", FPS_SOURCE_SCENES},
      "load Arena\nuse\n");
  fs::remove_all(dir);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("stdin:2: there is no PlayerInteractControl in the loaded scene, so no use "
                       "button; load a scene that includes devices/PlayerInteraction.json"),
            std::string::npos)
      << r.err;
}

// The commands that do what a player cannot: move him, change or call the game directly.
bool reachesPastTheControls(const std::string& word) {
  for (const char* banned : {"call", "set", "raise", "teleport", "activate", "deactivate"})
    if (word == banned) return true;
  return false;
}

TEST(Walkthroughs, UseOnlyWhatAPlayerCanDo) {
  for (const fs::path& walk : scriptsIn(kWalkthroughs)) {
    std::ifstream in(walk);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
      std::istringstream words(line);
      std::string first;
      std::string second;
      words >> first >> second;
      const std::string& command = first == "expect" ? second : first;
      EXPECT_FALSE(reachesPastTheControls(command))
          << walk.filename().string() << ":" << number << ": " << line;
    }
  }
}

}  // namespace
}  // namespace devices_test
