// Doors: an automatic door follows the player (only him) in and out of its volume; a decorative
// door fires its animator triggers for anything; a staged door's second use during its scene
// ends with the first.
#include <gmock/gmock.h>

#include "../platform/runtime_test_support.h"
#include "devices/door_control.h"
#include "devices/door_script.h"
#include "devices_scene.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/log.h"
#include "platform/runtime/require.h"

namespace devices_test {
namespace {

// Walks hand-moved bodies through a door's trigger volume and checks what the door's component did
// through animator flags and the log. DoorVolumeTest builds that small world, and each of its
// tests adds its own door component before moving anything. The last test uses the loaded Devices
// scene instead, because the staged door hides the real player for the length of its scene.
constexpr float kFrame = 0.01f;

// A door volume at the origin and two kinematic bodies moved by hand, 3 m away.
class DoorVolumeTest : public runtime_test::WorldTest {
 protected:
  DoorVolumeTest() : WorldTest(kFrame) {}

  void SetUp() override {
    WorldTest::SetUp();
    door = world.createObject("Door");
    auto* volume = door->addComponent<eng::BoxCollider>();
    volume->isTrigger = true;
    player = body("Player", "Player");
    crate = body("Crate", "Untagged");
  }

  eng::GameObject* body(const char* name, const char* tag) {
    eng::GameObject* object = world.createObject(name);
    object->setTag(tag);
    object->transform().setPosition({0, 0, -3});
    object->addComponent<eng::BoxCollider>();
    // Kinematic, so physics leaves the body where moveTo puts it.
    object->addComponent<eng::Rigidbody>()->isKinematic = true;
    return object;
  }

  // Setting the position reports nothing by itself: the volume notices a body only once the world
  // runs. 0.04 s is four frames of kFrame, so check results after this returns.
  void moveTo(eng::GameObject* object, float z) {
    object->transform().setPosition({0, 0, z});
    runFor(0.04f);
  }

  eng::GameObject* door = nullptr;
  eng::GameObject* player = nullptr;
  eng::GameObject* crate = nullptr;
};

// The crate goes first, while both flags are still false, so a reaction to it can't be mistaken
// for one to the player. The second pass matters too: Close is still set from the first exit, so
// the entry has to clear it as well as set Open.
TEST_F(DoorVolumeTest, AnAutomaticDoorOpensAndClosesForThePlayerOnly) {
  eng::GameObject* leafObject = world.createObject("Leaf");
  auto* leaf = leafObject->addComponent<eng::Animator>();
  leaf->parameters = {{.name = "Open"}, {.name = "Close"}};
  eng::GameObject* dialPadTrigger = world.createObject("DialPadTrigger");
  dialPadTrigger->setActive(false);
  auto* control = door->addComponent<DoorControl>();
  control->DoorWithOpenAnim = leafObject;
  control->DialPadTrigger = dialPadTrigger;
  steps(1);

  moveTo(crate, 0);
  EXPECT_FALSE(leaf->GetBool("Open"));
  moveTo(crate, -3);
  EXPECT_FALSE(leaf->GetBool("Close"));
  for (int pass = 0; pass < 2; ++pass) {
    moveTo(player, 0);
    EXPECT_TRUE(leaf->GetBool("Open"));
    EXPECT_FALSE(leaf->GetBool("Close"));
    moveTo(player, -3);
    EXPECT_FALSE(leaf->GetBool("Open"));
    EXPECT_TRUE(leaf->GetBool("Close"));
  }
  EXPECT_TRUE(dialPadTrigger->activeSelf());
  // The volume must stay enabled, or the door could not notice the next visit.
  EXPECT_TRUE(eng::require<eng::Collider>(*door).enabled());
}

// Only the exit name is set, though the animator has both parameters, so a silent entry comes from
// the missing name and not from a missing parameter.
TEST_F(DoorVolumeTest, ADecorativeDoorFiresItsTriggersForAnythingAndSkipsAnEmptyName) {
  auto* leaf = door->addComponent<eng::Animator>();
  leaf->parameters = {{.name = "In", .type = eng::AnimParameterType::Trigger},
                      {.name = "Out", .type = eng::AnimParameterType::Trigger}};
  door->addComponent<eng::AudioSource>();
  auto* script = door->addComponent<Door_script>();
  script->audioClip = "door_button";
  script->exitTriggerParameterName = "Out";
  steps(1);
  // The sound is asked for by name: the log names the clip whether or not the world knows it.
  auto soundAsked = [] {
    // drain empties the log as it reads, so each call sees just the lines since the previous
    // drain. Call it once per move: a second call would miss the line the first one took.
    const std::vector<eng::LogLine> log = eng::Log::drain();
    return std::any_of(log.begin(), log.end(), [](const auto& l) {
      return l.text.find("door_button") != std::string::npos;
    });
  };
  eng::Log::drain();
  moveTo(crate, 0);
  EXPECT_FALSE(soundAsked());  // no enter name: no trigger, no sound
  moveTo(crate, -3);
  EXPECT_TRUE(leaf->GetBool("Out"));
  EXPECT_TRUE(soundAsked());
}

// The log is emptied before the first frame, so the single line expected covers both start-up and
// the player's entry. A report repeated on entry would make it two.
TEST_F(DoorVolumeTest, ADecorativeDoorWithoutAnAnimatorSaysSoOnce) {
  door->addComponent<Door_script>()->enterTriggerParameterName = "In";
  eng::Log::drain();
  steps(1);
  moveTo(player, 0);
  const std::vector<eng::LogLine> log = eng::Log::drain();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].error());
  EXPECT_THAT(log[0].text, ::testing::EndsWith("No animator component on this script!"));
}

class StagedDoorTest : public DevicesSceneTest {};

TEST_F(StagedDoorTest, ASecondUseDuringTheSceneEndsWithTheFirst) {
  ASSERT_TRUE(loadDevices());
  auto& door = eng::require<DoorControl>(*world->findByPath("/Annex/Doors/PushDoor/Reader"));
  eng::GameObject& player = *world->findByPath("/Player");
  door.TriggerDoorOpen();
  runFor(1);
  door.TriggerDoorOpen();
  EXPECT_FALSE(player.activeSelf());
  // One second has already passed, so this ends 0.05 s after the first use's Anim_Lifetime. Had
  // the second use restarted the wait, the player would stay hidden for almost another second.
  runFor(door.Anim_Lifetime - 1 + 0.05f);
  EXPECT_TRUE(player.activeSelf());
  EXPECT_FALSE(door.ButtonPushAnim->activeSelf());
  // A call still pending here would run the ending a second time.
  EXPECT_FALSE(door.isInvoking(&DoorControl::AfterAnimDoorSequence));
}

}  // namespace
}  // namespace devices_test
