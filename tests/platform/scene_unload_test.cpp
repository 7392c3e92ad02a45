// What a scene switch does to the world's objects; the scene files themselves are tested with
// the scene library.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/scene/scene_files.h"
#include "runtime_test_support.h"

namespace {

std::vector<std::string> journal;
using Journal = std::vector<std::string>;

// Notes its callbacks as "<object name>.<callback>"; may switch scenes from its frame.
class SwitchLamp : public eng::Component {
  ENGINE_CLASS(SwitchLamp, eng::Component)
  static inline std::string switchTo;  // scene to load from onFrame, once

 protected:
  void onCreate() override { note("create"); }
  void onActivate() override { note("activate"); }
  void onFirstFrame() override { note("first"); }
  void onFrame() override {
    note("frame");
    if (switchTo.empty()) return;
    // The exchange empties switchTo before the load starts, so a request is used once: First takes
    // "Second", and FirstToo, whose frame comes next, finds it empty.
    world().scenes().load(std::exchange(switchTo, {}));
    note("frame goes on");
  }
  void onDeactivate() override { note("deactivate"); }
  void onDestroy() override { note("destroy"); }

 private:
  void note(const char* what) { journal.push_back(gameObject().name() + "." + what); }
};

}  // namespace

ENGINE_REGISTER(SwitchLamp)

namespace {

struct SceneUnloadTest : runtime_test::WorldTest {
  // Named after the running test, so tests do not overwrite or delete one another's scene files.
  std::filesystem::path directory =
      std::filesystem::path(::testing::TempDir()) /
      ("scene_unload_" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));

  // Writes two scenes of two lamps each, such as First and FirstToo, then loads First and steps
  // once. That uses up the first-frame callbacks, so with the journal cleared each test starts
  // from lamps already running.
  void SetUp() override {
    WorldTest::SetUp();
    journal.clear();
    std::filesystem::create_directories(directory);
    for (const char* scene : {"First", "Second"}) {
      std::ofstream(directory / (std::string(scene) + ".json"))
          << R"({"objects": [{"name": ")" << scene << R"(", "components": [{"type": "SwitchLamp"}]},
                             {"name": ")"
          << scene << R"(Too", "components": [{"type": "SwitchLamp"}]}]})";
    }
    eng::SceneFiles::of(world).setDirectory(directory);
    std::string error;
    ASSERT_TRUE(world.scenes().load("First", &error)) << error;
    world.step(0.1f);
    journal.clear();
  }
  void TearDown() override {
    // This static outlives the test, so a request left unused by a failed test would otherwise
    // fire in the next one.
    SwitchLamp::switchTo.clear();
    std::filesystem::remove_all(directory);
  }
  eng::GameObject* keptLamp(const char* name) {
    auto* o = world.createObject(name);
    world.keepAcrossLoads(o);
    o->addComponent<SwitchLamp>();
    return o;
  }
};

TEST_F(SceneUnloadTest, UnloadRunsDestructionButNotDeactivation) {
  ASSERT_TRUE(world.scenes().load("Second"));
  // Outside a frame the load switches at once, without a step. The new lamps are created and
  // activated, but their first frame is still to come.
  EXPECT_EQ(journal, (Journal{"First.destroy", "FirstToo.destroy", "Second.create",
                              "Second.activate", "SecondToo.create", "SecondToo.activate"}));
  EXPECT_EQ(world.scenes().activeScene(), "Second");
}

TEST_F(SceneUnloadTest, KeptObjectsKeepTheirPendingFirstFrameAndDestruction) {
  keptLamp("Kept");
  auto* doomed = keptLamp("Doomed");
  // Destruction is only requested here and happens at the end of the next step; the load in
  // between must neither drop nor hasten it.
  world.destroy(doomed);
  ASSERT_TRUE(world.scenes().load("Second"));
  journal.clear();
  world.step(0.1f);
  // All first callbacks come before the frame callbacks, kept objects ahead of the scene's. Doomed
  // still gets both and, unlike objects unloaded with a scene, is deactivated before it is
  // destroyed.
  EXPECT_EQ(journal, (Journal{"Kept.first", "Doomed.first", "Second.first", "SecondToo.first",
                              "Kept.frame", "Doomed.frame", "Second.frame", "SecondToo.frame",
                              "Doomed.deactivate", "Doomed.destroy"}));
}

TEST_F(SceneUnloadTest, TheTimeScaleSurvives) {
  world.time.timeScale = 0.25f;
  ASSERT_TRUE(world.scenes().load("Second"));
  EXPECT_EQ(world.time.timeScale, 0.25f);
}

TEST_F(SceneUnloadTest, LoadingFromABehaviourSwitchesAtTheEndOfTheFrame) {
  SwitchLamp::switchTo = "Second";
  world.step(0.1f);
  // The load call returns to the lamp and FirstToo still has its frame; only then is the old scene
  // destroyed and the new one built.
  EXPECT_EQ(journal, (Journal{"First.frame", "First.frame goes on", "FirstToo.frame",
                              "First.destroy", "FirstToo.destroy", "Second.create",
                              "Second.activate", "SecondToo.create", "SecondToo.activate"}));
  EXPECT_EQ(world.scenes().activeScene(), "Second");
}

}  // namespace
