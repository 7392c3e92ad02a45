// The arena scene played through the bot commands: every tests/scripts/arena/*.fps runs clean
// against the game's own scenes (and prints what NAME.out holds, when there is one), and the log
// lines some of them print say what happened that the console cannot read back (what a blast
// struck, which clip a death played).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "fps_process.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

const fs::path kArenaScripts = fs::path(FPS_TEST_DATA).parent_path() / "scripts" / "arena";

struct LogLine {
  std::string text;
  int times;  // how often it appears on standard error
};

struct ArenaScript {
  std::string name;
  std::vector<LogLine> log;
};

void PrintTo(const ArenaScript& script, std::ostream* os) {
  *os << script.name << ".fps";
}

int occurrences(const std::string& haystack, const std::string& needle) {
  int count = 0;
  for (size_t at = haystack.find(needle); at != std::string::npos;
       at = haystack.find(needle, at + needle.size()))
    ++count;
  return count;
}

class ArenaScriptRun : public ::testing::TestWithParam<ArenaScript> {
 protected:
  ArenaScriptRun() { fs::create_directories(dir_); }
  ~ArenaScriptRun() override { fs::remove_all(dir_); }

  ProcessResult run(const std::string& name) {
    return runFps({"console", (kArenaScripts / (name + ".fps")).string(), "--prefs",
                   (dir_ / "prefs.sqlite").string(), "--scenes", FPS_SOURCE_SCENES});
  }

 private:
  fs::path dir_ =
      fs::temp_directory_path() / ("fps-arena-" + std::to_string(getpid()) + "-" + GetParam().name);
};

TEST_P(ArenaScriptRun, RunsCleanAndLogsWhatHappened) {
  const ArenaScript& script = GetParam();
  const ProcessResult r = run(script.name);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const fs::path expected = kArenaScripts / (script.name + ".out");
  if (fs::exists(expected)) {
    std::ostringstream text;
    text << std::ifstream(expected).rdbuf();
    EXPECT_EQ(r.out, text.str());
  }
  for (const LogLine& line : script.log)
    EXPECT_EQ(occurrences(r.err, line.text), line.times) << line.text << "\n" << r.err;
}

const ArenaScript kScripts[] = {
    {"falls", {}},
    {"drowning", {{"player_drown", 1}, {"player_death", 0}}},
    {"weapons", {{"weapon 3 (/Player/FPSCamera/WeaponsRoot/Shotgun) is not owned", 1}}},
    {"soldiers", {}},
    {"pickups", {}},
    {"soldier_damage", {}},
    {"dead_bodies", {}},
    {"blasts",
     {{"explosion hit /Arena/Soldier1/Head (head)", 1},
      {"explosion hit /Arena/Soldier1/Chest (chest)", 1},
      {"Explosion: the player takes 30 damage", 1}}},
    {"walk_round", {}},
    {"hunt_time", {}},
    {"hunt_clear", {}},
    {"shooting",
     {{"weapon hit /Arena/Soldier1/Chest (chest)", 1},
      {"weapon hit /Arena/Soldier1/Head (head)", 2},
      {"explosion hit /Arena/Soldier1/Head (head)", 1},
      {"explosion hit /Arena/Soldier1/Chest (chest)", 1},
      {"explosion hit /Arena/Soldier1/Legs (legs)", 1}}},
    // Woken twice, each drone plays its target-acquired sound once.
    {"drones",
     {{"/Arena/DroneYard/FlyingDrone/Voice plays \"drone_spotted\"", 1},
      {"/Arena/DroneYard/WheeledDrone/Voice plays \"drone_spotted\"", 1}}},
    {"drone_orders", {}},
    {"guard_drone",
     {{"/Arena/DroneYard/GuardDrone/Voice plays \"drone_spotted\"", 1},
      {"/Arena/DroneYard/GuardDrone/Blast plays \"grenade_explosion\"", 1}}},
    // The alarm sounds for the camera left whole, never for the broken one.
    {"security_camera", {{"/Arena/SecurityCamera/LaserCamera/Camera/Laser plays \"alarm\"", 1}}},
    {"drone_damage",
     {{"/Arena/DroneYard/FlyingDrone: drone destroyed", 1},
      {"/Arena/DroneYard/FlyingDrone/Voice plays", 0}}},
};

INSTANTIATE_TEST_SUITE_P(Arena, ArenaScriptRun, ::testing::ValuesIn(kScripts),
                         [](const auto& info) { return info.param.name; });

// Every script in the folder is in the table, so none is left unrun.
TEST(ArenaScripts, EveryScriptIsInTheTable) {
  for (const auto& entry : fs::directory_iterator(kArenaScripts)) {
    if (entry.path().extension() != ".fps") continue;
    const std::string name = entry.path().stem().string();
    EXPECT_TRUE(std::any_of(std::begin(kScripts), std::end(kScripts),
                            [&](const ArenaScript& s) { return s.name == name; }))
        << name << ".fps is not in the arena script table of " << __FILE__;
  }
}

}  // namespace
}  // namespace app_test
