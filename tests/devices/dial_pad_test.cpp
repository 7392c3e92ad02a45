// The dial pad on the Devices scene's code door (4721, one round): the rules of its entry, what
// a solved pad does when its door is not a dial-pad door, and who hears an accepted code in each
// mode and story slot.
#include <gmock/gmock.h>

#include "core/mission_script.h"
#include "core/reference_manager.h"
#include "devices/door_control.h"
#include "devices/lp_dial_pad.h"
#include "devices_scene.h"
#include "platform/anim/animator.h"
#include "platform/lock_puzzle/lock_activator.h"
#include "platform/physics/collider.h"
#include "platform/runtime/require.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "state/static_variables.h"

namespace devices_test {

// A running mission script that records the story slot of each accepted code it hears.
class PadListener : public MissionScript {
  ENGINE_CLASS(PadListener, MissionScript)

  std::vector<int> dialPadSlots;

  void begin() { setRunning(); }
  void soldierKilled(int, int) override {}
  void droneExploded(int, int, int) override {}
  void dialPadAccepted(int slot, const DialPadDoor&) override { dialPadSlots.push_back(slot); }
  void syringePicked() override {}
  bool syringeUsed() override { return false; }
  void injectionComplete() override {}

  static void bind(eng::Binder<PadListener>&) {}
};

namespace {

using SV = StaticVariables;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class DialPadTest : public DevicesSceneTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(loadDevices());
    door = &eng::require<DoorControl>(*world->findByPath("/Annex/Doors/CodeDoor/Reader"));
    pad = &eng::require<LPDialPad>(*world->findByPath("/Annex/Doors/CodeDoor/Pad"));
  }

  // The door is used and its pad comes up with the fields as the test left them.
  void usePad() {
    door->TriggerDoorOpen();
    steps(1);
  }
  void press(std::initializer_list<int> keys) {
    for (int key : keys) pad->PressButton(pad->dialButtons[static_cast<size_t>(key)]);
  }
  bool buttonsLocked() const {
    for (const auto& button : pad->dialButtons)
      if (button->interactable) return false;
    return true;
  }
  bool leafOpen() const {
    return eng::require<eng::Animator>(*door->DoorWithOpenAnim).GetBool("Open");
  }

  eng::Ref<DoorControl> door;
  eng::Ref<LPDialPad> pad;
};

TEST_F(DialPadTest, APresetCodeOfOneRoundIsSolvedWithoutPlayback) {
  usePad();
  EXPECT_EQ(pad->screenText->text, "SEQUENCE ");
  EXPECT_FALSE(buttonsLocked());
  press({4, 7, 2, 1});
  EXPECT_TRUE(pad->DoorUnlocked);
  EXPECT_EQ(pad->screenText->text, "SUCCESS");
  EXPECT_THAT(pad->sequence, ElementsAre(4, 7, 2, 1));  // one round keeps its preset
  runFor(pad->deactivateDelay + 0.1f);
  EXPECT_FALSE(pad->gameObject().activeSelf());
  EXPECT_TRUE(leafOpen());
}

TEST_F(DialPadTest, APresetCodeOfMoreRoundsAddsANotePlaysAllBackAndIsLostOnAFailure) {
  pad->rounds = 2;
  usePad();
  EXPECT_EQ(pad->screenText->text, "SEQUENCE 4");
  press({4, 7, 2, 1});
  ASSERT_EQ(pad->sequence.size(), 5u);
  EXPECT_EQ(pad->roundsCount, 2);
  EXPECT_TRUE(buttonsLocked());  // playing back: 1 s, then half a second a note
  runFor(1 + 5 * pad->sequenceSpeed - 0.1f);
  EXPECT_TRUE(buttonsLocked());
  runFor(0.2f);
  EXPECT_FALSE(buttonsLocked());
  const int wrong = (pad->sequence[0] + 1) % 10;
  press({wrong});
  EXPECT_EQ(pad->screenText->text, "FAIL");
  EXPECT_THAT(pad->sequence, IsEmpty());
  EXPECT_TRUE(eng::require<eng::Collider>(door->gameObject()).enabled());  // re-armed
  runFor(pad->deactivateDelay + 0.1f);
  EXPECT_FALSE(pad->gameObject().activeSelf());
  EXPECT_FALSE(leafOpen());
}

TEST_F(DialPadTest, ImmediateCheckFailsAtTheFirstWrongKeyFullInputAtTheLastKey) {
  usePad();
  press({4, 3});
  EXPECT_EQ(pad->screenText->text, "FAIL");
  EXPECT_EQ(pad->sequenceIndex, 0);
  EXPECT_EQ(pad->mistakesCount, 1);
  runFor(pad->deactivateDelay + 0.1f);

  pad->fullInputBeforeCheck = true;
  usePad();
  EXPECT_EQ(pad->mistakesCount, 0);  // a new attempt
  press({4, 3, 2});
  EXPECT_EQ(pad->sequenceIndex, 3);
  EXPECT_EQ(pad->mistakesCount, 1);
  EXPECT_EQ(pad->screenText->text, "432");
  press({1});
  EXPECT_EQ(pad->screenText->text, "FAIL");
  EXPECT_FALSE(pad->DoorUnlocked);
}

// Solved for a door of another type, the pad stays up with its message and takes no more keys,
// clicked or pressed in code; the door is left to its own opening.
TEST_F(DialPadTest, ASolvedPadOfAnotherDoorTypeStaysUpAndTakesNoMoreKeys) {
  usePad();
  door->doorOpenType = DoorOpenType::ButtonPush;
  press({4, 7, 2, 1});
  EXPECT_EQ(pad->screenText->text, "SUCCESS");
  EXPECT_FALSE(pad->DoorUnlocked);
  EXPECT_TRUE(buttonsLocked());
  press({4, 4, 4, 4, 4});
  pad->dialButtons[4]->Click();
  EXPECT_EQ(pad->sequenceIndex, 4);
  EXPECT_EQ(pad->mistakesCount, 0);
  EXPECT_EQ(pad->screenText->text, "SUCCESS");
  runFor(pad->deactivateDelay + 0.5f);
  EXPECT_TRUE(pad->gameObject().activeSelf());
  EXPECT_FALSE(leafOpen());
}

// With a lock activator the pad waits for it to start, and tells it the outcome after the delay.
TEST_F(DialPadTest, ALockActivatorStartsThePadAndHearsItsEndLater) {
  auto* lock = world->createObject("Lock")->addComponent<lock_puzzle::LockActivator>();
  int wins = 0;
  int losses = 0;
  lock->onWin.addListener([&] { ++wins; });
  lock->onLose.addListener([&] { ++losses; });
  pad->activator = lock;
  usePad();
  EXPECT_EQ(pad->screenText->text, "");  // not started
  pad->Activate(lock);
  EXPECT_EQ(pad->screenText->text, "SEQUENCE ");
  press({4, 7, 2, 1});
  runFor(pad->deactivateDelay - 0.1f);
  EXPECT_EQ(wins, 0);
  runFor(0.2f);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(losses, 0);
}

// The first mission's code is the mission's (no door opens); elsewhere the door opens first. A
// story script hears only in story mode.
struct DispatchCase {
  int mode;
  int slot;
  bool opens;
  std::vector<int> heard;
};

class DialPadDispatch : public DialPadTest, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DialPadDispatch, ReachesTheSlotsScriptOfTheModeOnly) {
  const DispatchCase& c = GetParam();
  eng::GameObject* holder = world->createObject("Mission");
  auto* listener = holder->addComponent<PadListener>();
  listener->begin();
  ReferenceManager& registry = *ReferenceManager::Instance;
  registry.Level02 = listener;  // slot 0's dial pad
  registry.Level03 = listener;  // slot 1
  registry.LevelCareer = listener;
  SV::ModeId = c.mode;
  SV::LevelID = c.slot;
  usePad();
  press({4, 7, 2, 1});
  runFor(pad->deactivateDelay + 0.1f);
  EXPECT_EQ(leafOpen(), c.opens);
  EXPECT_EQ(listener->dialPadSlots, c.heard);
}

INSTANTIATE_TEST_SUITE_P(ModesAndSlots, DialPadDispatch,
                         ::testing::Values(DispatchCase{0, 0, false, {0}},
                                           DispatchCase{0, 1, true, {1}},
                                           DispatchCase{1, 0, true, {}},
                                           DispatchCase{1, 1, true, {}}));

}  // namespace
}  // namespace devices_test

ENGINE_REGISTER(devices_test::PadListener)
