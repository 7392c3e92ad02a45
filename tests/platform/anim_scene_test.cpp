// The clip format as docs/animation.md shows it, loaded from a scene file and played.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "anim_test_math.h"
#include "platform/anim/animator.h"
#include "platform/anim/timeline_player.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_files.h"
#include "runtime_test_support.h"

namespace {

// Stands in for the game's door sound behaviour.
class DoorSoundProbe : public eng::Component {
  ENGINE_CLASS(DoorSoundProbe, eng::Component)
  std::vector<std::string> played;
  void PlaySound(const std::string& clip) { played.push_back(clip); }
  // Scene data names the method as text in "operation", so it has to be bound under that name to
  // be callable.
  static void bind(eng::Binder<DoorSoundProbe>& b) {
    b.method("PlaySound", &DoorSoundProbe::PlaySound);
  }
};

}  // namespace

// Lets the scene text below create the component from its "type" string.
ENGINE_REGISTER(DoorSoundProbe)

namespace {

// Door goes from Closed to Open when its Bool parameter is set, and back when it is cleared. Crate
// is moved by the Cutscene object's timeline, which starts by itself and also calls the door's
// sound probe at 0.5 s. Light starts inactive, so the activation key has a visible effect.
const char* kDoorScene = R"({
  "objects": [
    {
      "name": "Door",
      "components": [
        {"type": "DoorSoundProbe"},
        {
          "type": "Animator",
          "defaultState": "Closed",
          "parameters": [{"name": "Open", "type": "Bool"}],
          "transitions": [
            {"from": "Closed", "to": "Open", "parameter": "Open", "kind": "Bool", "boolValue": true},
            {"from": "Open", "to": "Closed", "parameter": "Open", "kind": "Bool", "boolValue": false}
          ],
          "states": [
            {"name": "Closed", "length": 0},
            {
              "name": "Open",
              "length": 1,
              "tracks": [
                {"target": "Hinge", "property": "Rotation",
                 "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 90, 0]}]}
              ],
              "activations": [{"target": "Hinge/Light", "keys": [{"time": 0.5, "active": true}]}],
              "events": [{"time": 1, "operation": "PlaySound", "stringArg": "door_open"}]
            }
          ]
        }
      ],
      "children": [{"name": "Hinge", "children": [{"name": "Light", "active": false}]}]
    },
    {"name": "Crate"},
    {
      "name": "Cutscene",
      "components": [
        {
          "type": "TimelinePlayer",
          "playOnEnable": true,
          "tracks": [
            {"object": "/Crate", "property": "Position",
             "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 0, 4]}]}
          ],
          "calls": [{"time": 0.5, "target": "/Door:DoorSoundProbe", "operation": "PlaySound", "stringArg": "knock"}]
        }
      ]
    }
  ]
})";

// Writes the scene text to a temporary directory and loads it through the world's scene files, so
// each test starts from freshly loaded objects.
struct AnimSceneTest : runtime_test::WorldTest {
  AnimSceneTest() : WorldTest(0.125f) {}
  // The process id keeps test processes that run side by side out of each other's files.
  std::filesystem::path directory =
      std::filesystem::temp_directory_path() / fmt::format("fps_anim_scene_{}", getpid());

  void SetUp() override {
    WorldTest::SetUp();
    std::filesystem::create_directories(directory);
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // load reads it.
    std::ofstream(directory / "Door.json") << kDoorScene;
    eng::SceneFiles::of(world).setDirectory(directory);
    std::string error;
    // The directory must be set before this call, which finds Door.json by the scene's name.
    ASSERT_TRUE(world.scenes().load("Door", &error)) << error;
  }
  void TearDown() override { std::filesystem::remove_all(directory); }
  eng::GameObject* find(const char* path) { return world.findByPath(path); }
};

TEST_F(AnimSceneTest, TheDocumentedDoorOpensFromItsParameter) {
  auto* door = find("/Door")->getComponent<eng::Animator>();
  // Left active, the cutscene would add its "knock" to the sounds compared below.
  find("/Cutscene")->setActive(false);  // the door alone
  EXPECT_EQ(door->currentState(), "Closed");
  door->SetBool("Open", true);
  // One frame takes the transition and eight of 0.125 s play the clip, so the ninth reaches time
  // 1, where the hinge stands at 90° and the sound event is due.
  steps(9);  // the transition frame, then a second of clip
  EXPECT_EQ(door->currentState(), "Open");
  EXPECT_TRUE(vecNear(find("/Door/Hinge")->transform().forward(), {1, 0, 0}));
  EXPECT_TRUE(find("/Door/Hinge/Light")->activeSelf());
  EXPECT_EQ(find("/Door")->getComponent<DoorSoundProbe>()->played,
            std::vector<std::string>{"door_open"});
  // An empty log shows that loading and playing reported no trouble, such as a target path that
  // leads nowhere.
  EXPECT_TRUE(eng::Log::drain().empty());
}

TEST_F(AnimSceneTest, TheCutsceneMovesItsReferenceAndCallsTheDoor) {
  auto* player = find("/Cutscene")->getComponent<eng::TimelinePlayer>();
  int stops = 0;
  player->stopped.addListener([&] { ++stops; });
  EXPECT_TRUE(player->isPlaying());
  // The last track key at 2 s sets the length, being later than the call at 0.5 s.
  EXPECT_EQ(player->duration(), 2);
  // Eight frames make 1 s, half of the track, so the crate is at z = 2 and the call at 0.5 s has
  // been made once.
  steps(8);
  EXPECT_TRUE(vecNear(find("/Crate")->transform().localPosition, {0, 0, 2}));
  // The door's parameter is still unset, so its own clip adds no "door_open" here.
  EXPECT_EQ(find("/Door")->getComponent<DoorSoundProbe>()->played,
            std::vector<std::string>{"knock"});
  // Reaches 2 s, the end of the timeline, where stopped is raised.
  steps(8);
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(vecNear(find("/Crate")->transform().localPosition, {0, 0, 4}));
  EXPECT_TRUE(eng::Log::drain().empty());
}

}  // namespace
