// Switching scenes: replacing the current one, keeping flagged roots, refusing unknown or
// invalid scenes, and asynchronous loads held at 0.9 until activation is allowed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/scene_files.h"
#include "runtime_test_support.h"
#include "scene_test_components.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::string> rootNames(const std::vector<eng::GameObject*>& roots) {
  std::vector<std::string> out;
  for (const eng::GameObject* o : roots) out.push_back(o->name());
  return out;
}

// Points the scene lookup at the test scenes once the base fixture is set up. A test that needs
// other files changes the directory later.
struct SceneSwitchTest : runtime_test::WorldTest {
  void SetUp() override {
    WorldTest::SetUp();
    eng::SceneFiles::of(world).setDirectory(FPS_TEST_DATA "/scenes");
  }
  // For loads that must succeed. ASSERT_TRUE returns only from this helper, so after a failed load
  // the test is marked as failed but its body still goes on.
  void load(std::string_view scene) {
    std::string error;
    ASSERT_TRUE(world.scenes().load(scene, &error)) << error;
  }
};

TEST_F(SceneSwitchTest, LoadingReplacesTheSceneAndKeepsFlaggedRoots) {
  load("Second");
  EXPECT_THAT(rootNames(world.sceneRoots()), ElementsAre("Arena", "Launcher"));
  EXPECT_THAT(rootNames(world.keptRoots()), ElementsAre("Persistent"));
  // Remembered so that the next load can be checked for keeping this very object, not just one
  // with its name.
  eng::GameObject* kept = world.keptRoots().front();
  load("Valid");
  EXPECT_EQ(world.scenes().activeScene(), "Valid");
  EXPECT_THAT(rootNames(world.sceneRoots()), ElementsAre("Level", "HUD", "Spawner"));
  EXPECT_EQ(world.findByPath("/Arena"), nullptr);
  // Has to end the test on a mismatch, because the next line dereferences the old pointer, which
  // is valid only if the object survived.
  ASSERT_THAT(world.keptRoots(), ElementsAre(kept));
  EXPECT_NE(kept->getComponent<scene_test::TestDoor>(), nullptr);
}

TEST_F(SceneSwitchTest, UnknownSceneFailsAndKeepsTheCurrentOne) {
  load("Valid");
  std::string error;
  EXPECT_FALSE(world.scenes().load("Nope", &error));
  EXPECT_THAT(error, HasSubstr("there is no scene 'Nope'"));
  EXPECT_EQ(world.scenes().activeScene(), "Valid");
  EXPECT_NE(world.findByPath("/Level/Hall"), nullptr);
}

TEST_F(SceneSwitchTest, InvalidSceneLeavesTheCurrentOneInPlace) {
  load("Valid");
  // Changed only after Valid is active, so the next load looks for WrongType here while the
  // current scene is already built.
  eng::SceneFiles::of(world).setDirectory(FPS_TEST_DATA "/scenes/invalid");
  std::string error;
  EXPECT_FALSE(world.scenes().load("WrongType", &error));
  EXPECT_THAT(error, HasSubstr("scene 'WrongType' is not valid"));
  EXPECT_THAT(error, HasSubstr("expected float, got string \"fast\""));
  EXPECT_EQ(world.scenes().activeScene(), "Valid");
  EXPECT_THAT(rootNames(world.sceneRoots()), ElementsAre("Level", "HUD", "Spawner"));
}

TEST_F(SceneSwitchTest, AsyncLoadHoldsAtNinetyPercentThenSwitchesAtTheEndOfTheAllowedFrame) {
  load("Valid");
  auto op = world.scenes().loadAsync("Second");
  ASSERT_FALSE(op->failed()) << op->error();
  std::vector<float> progress;
  for (int frame = 0; frame < 5; ++frame) {
    world.step(1 / 60.f);
    progress.push_back(op->progress());
  }
  // Progress grows by 0.3 a frame and stops at 0.9, where it stays for two more frames because
  // activation has not been allowed. The first two values are compared with a tolerance, the held
  // one exactly.
  EXPECT_THAT(progress, ElementsAre(::testing::FloatNear(0.3f, 1e-5f),
                                    ::testing::FloatNear(0.6f, 1e-5f), 0.9f, 0.9f, 0.9f));
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(world.findByPath("/Level"), nullptr);

  op->allowSceneActivation = true;
  // Drops what was journaled before, so the checks below see only callbacks from the frame that
  // switches.
  scene_test::journal.clear();
  world.step(1 / 60.f);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed()) << op->error();
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(world.scenes().activeScene(), "Second");
  EXPECT_EQ(world.findByPath("/Level"), nullptr);
  EXPECT_NE(world.findByPath("/Arena/Gate"), nullptr);
  // Built at the very end of the frame: created, first frame still to come.
  EXPECT_THAT(scene_test::journal, ::testing::Contains("create /Arena/Gate TestDoor"));
  EXPECT_THAT(scene_test::journal,
              ::testing::Not(::testing::Contains("first /Arena/Gate TestDoor")));
}

TEST_F(SceneSwitchTest, AsyncLoadOfAnUnknownSceneFailsAtOnce) {
  // No frame is stepped: the operation comes back already done and failed, so isDone() alone does
  // not mean success.
  auto op = world.scenes().loadAsync("Nope");
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_THAT(op->error(), HasSubstr("there is no scene 'Nope'"));
}

}  // namespace
