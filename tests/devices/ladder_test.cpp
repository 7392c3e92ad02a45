// A ladder's step time must be above 0: scene data giving 0 or less is refused where it is
// written, and a step time made 0 at run time climbs with a step every frame, logged, and ends.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/reference_manager.h"
#include "devices/my_ladder.h"
#include "devices_scene.h"
#include "platform/audio/audio_counts.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_library.h"

namespace devices_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Checks a ladder's step time at both places it can go wrong. The load tests edit the game's
// ladder template as text, write it to a temporary scene and compare the reported error with the
// spot that was edited. The run-time test sets the field on a loaded ladder, which bypasses the
// load check, then counts sounds to follow the climb.
std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class LadderStepTimeAtLoad : public ::testing::TestWithParam<const char*> {
 protected:
  LadderStepTimeAtLoad() { fs::create_directories(dir_); }
  ~LadderStepTimeAtLoad() override { fs::remove_all(dir_); }
  fs::path dir_ = fs::temp_directory_path() / ("fps-ladder-" + std::to_string(::getpid()));
};

// The game's own ladder as a scene object, with the step time given.
TEST_P(LadderStepTimeAtLoad, IsRefusedNamingFileLineObjectComponentAndField) {
  const std::string stepTime = GetParam();
  std::string ladder = readFile(fs::path(FPS_SOURCE_SCENES) / "templates" / "Ladder.json");
  const std::string given = "\"Ladder_StepTime\": 0.5";
  const size_t at = ladder.find(given);
  // The search needs the template's exact text, so changing its step time or spacing stops the
  // test here.
  ASSERT_NE(at, std::string::npos);
  ladder.replace(at, given.size(), "\"Ladder_StepTime\": " + stepTime);
  const std::string opening = "{\"objects\": [\n";
  const std::string scene = opening + ladder + "]}\n";
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // library reads it.
  std::ofstream(dir_ / "BadLadder.json") << scene;
  const auto valueAt = scene.begin() + static_cast<long>(opening.size() + at);
  const int line = 1 + static_cast<int>(std::count(scene.begin(), valueAt, '\n'));

  eng::SceneLibrary library(dir_);
  const std::vector<eng::SceneError> errors = library.prepare("BadLadder");
  ASSERT_EQ(errors.size(), 1u);
  const eng::SceneError& e = errors.front();
  EXPECT_EQ(e.file, "BadLadder.json");
  EXPECT_EQ(e.line, line);
  EXPECT_EQ(e.objectPath, "/Ladder");
  EXPECT_EQ(e.component, "MyLadder");
  EXPECT_EQ(e.field, "Ladder_StepTime");
  EXPECT_THAT(e.message, HasSubstr("must be above 0, got " + stepTime));
}

INSTANTIATE_TEST_SUITE_P(Ladder, LadderStepTimeAtLoad, ::testing::Values("0", "-0.5"));

class LadderStepTimeAtRunTime : public DevicesSceneTest {};

TEST_F(LadderStepTimeAtRunTime, SoundsEveryFrameLoggedAndTheClimbStillEnds) {
  ASSERT_TRUE(loadDevices());
  auto* ladder = world->findObjectOfType<MyLadder>();
  ladder->Ladder_StepTime = 0;
  // The counter is shared by the whole program, so only differences are compared.
  const int playsBefore = eng::AudioCounts::plays;
  ladder->TriggerClimb();
  const std::vector<eng::LogLine> log = eng::Log::drain();
  // No frame has run since TriggerClimb, so the error must be logged by the call itself. Requiring
  // exactly one also makes the find below sure to succeed.
  ASSERT_EQ(std::count_if(log.begin(), log.end(), [](const auto& l) { return l.error(); }), 1);
  const auto error = std::find_if(log.begin(), log.end(), [](const auto& l) { return l.error(); });
  EXPECT_THAT(error->text, HasSubstr("MyLadder.Ladder_StepTime is 0, not above 0"));
  EXPECT_THAT(error->text, HasSubstr("every frame"));

  steps(30);
  EXPECT_EQ(eng::AudioCounts::plays - playsBefore, 31);  // one at once, then one a frame
  // Thirty frames have already gone by, so a full lifetime more is sure to pass the end.
  runFor(ladder->Anim_Lifetime);
  EXPECT_TRUE(ladder->ReferenceManagerInstance->Player->activeSelf());
  const int playsAtEnd = eng::AudioCounts::plays;
  steps(10);
  EXPECT_EQ(eng::AudioCounts::plays, playsAtEnd);
}

}  // namespace
}  // namespace devices_test
