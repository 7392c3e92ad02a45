/*
 * Checks coroutine sequences run by a component: in which frame each kind of wait resumes, what
 * ends a sequence and which starts are refused. A Runner writes notes from its coroutines, and the
 * tests step the world and compare them. A sequence runs up to its first wait inside
 * startSequence, so its first note is there before any step. Waits and refusals are table-driven,
 * one row per case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/routine_runner.h"
#include "runtime_test_support.h"

namespace {

using Notes = std::vector<std::string>;

class Runner : public eng::Component {
  ENGINE_CLASS(Runner, eng::Component)
  Notes notes;
  // Stays 0 until the wait is over. The first step is frame 1, so 0 can stand for a sequence that
  // never resumed.
  uint64_t resumedInFrame = 0;

  // Notes the start, waits as told, notes the frame it resumed in.
  eng::Routine Await(std::function<eng::WaitAwaiter()> makeWait) {
    notes.push_back("start");
    co_await makeWait();
    resumedInFrame = world().time.frame;
    notes.push_back("resumed");
  }
  // One note a frame, forever.
  eng::Routine Pace() {
    // Has no exit of its own, so whatever stops the notes in a test came from outside the
    // coroutine.
    for (int i = 0;; ++i) {
      notes.push_back("pace " + std::to_string(i));
      co_await eng::waitFrame();
    }
  }
  // Gives Pace a bound name without arguments, as starting by name needs. Idle is bound too but
  // returns no Routine, which makes it a refused case.
  eng::Routine Patrol() { return Pace(); }
  void Idle() {}
  static void bind(eng::Binder<Runner>& b) {
    b.method("Patrol", &Runner::Patrol);
    b.method("Idle", &Runner::Idle);
  }
};

}  // namespace

ENGINE_REGISTER(Runner)

namespace {

struct SequenceTest : runtime_test::WorldTest {
  eng::GameObject* object = world.createObject("Track");
  Runner* runner = object->addComponent<Runner>();
};

// ---- Waits

struct WaitCase {
  const char* name;
  float timeScale;
  float frameTime;
  std::function<eng::WaitAwaiter()> wait;
  uint64_t resumesInFrame;  // 0: not within 10 frames
};

void PrintTo(const WaitCase& c, std::ostream* os) {
  *os << c.name;
}

class Waiting : public SequenceTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(Waiting, ResumesInTheExpectedFrame) {
  const WaitCase& c = GetParam();
  world.time.timeScale = c.timeScale;
  runner->startSequence(runner->Await(c.wait));
  EXPECT_EQ(runner->notes, (Notes{"start"}));  // the first step ran at once
  steps(10, c.frameTime);
  EXPECT_EQ(runner->resumedInFrame, c.resumesInFrame);
}

// At 0.1 s a frame, 0.25 s is passed in frame 3; at half speed each frame adds 0.05 s, so it takes
// 5. PhysicsStep has frames of 0.01 s, and two make up one 0.02 s physics step. At scale 0 scaled
// time and physics stand still, but real seconds go on.
const WaitCase kWaits[] = {
    {"ScaledSeconds", 1, 0.1f, [] { return eng::waitSeconds(0.25f); }, 3},
    {"ScaledSecondsAtHalfSpeed", 0.5f, 0.1f, [] { return eng::waitSeconds(0.25f); }, 5},
    {"ScaledSecondsFrozen", 0, 0.1f, [] { return eng::waitSeconds(0.25f); }, 0},
    {"ScaledZeroSecondsWaitsAFrame", 1, 0.1f, [] { return eng::waitSeconds(0); }, 1},
    {"RealSecondsIgnoreTheScale", 0, 0.1f, [] { return eng::waitRealSeconds(0.25f); }, 3},
    {"Frame", 1, 0.1f, [] { return eng::waitFrame(); }, 1},
    {"PhysicsStep", 1, 0.01f, [] { return eng::waitPhysicsStep(); }, 2},
    {"PhysicsStepFrozen", 0, 0.1f, [] { return eng::waitPhysicsStep(); }, 0},
    {"Condition", 1, 0.1f,
     [] { return eng::waitUntil([] { return eng::World::current().time.frame >= 4; }); }, 4},
};

INSTANTIATE_TEST_SUITE_P(Sequences, Waiting, ::testing::ValuesIn(kWaits),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- How sequences end

TEST_F(SequenceTest, EndsWhenItsObjectOrAnAncestorIsDeactivated) {
  auto* parent = world.createObject("Parent");
  object->setParent(parent);
  runner->startSequence(runner->Pace());
  steps(2);
  parent->setActive(false);
  // Reactivated before any step, to show that deactivation ends the sequence for good instead of
  // pausing it: the three later steps add no notes.
  parent->setActive(true);
  steps(3);
  EXPECT_EQ(runner->notes, (Notes{"pace 0", "pace 1", "pace 2"}));
}

TEST_F(SequenceTest, KeepsRunningWhileTheBehaviourIsDisabled) {
  runner->startSequence(runner->Pace());
  // Disables only the component; its object stays active, and that is what the sequence depends
  // on.
  runner->setEnabled(false);
  steps(2);
  EXPECT_EQ(runner->notes, (Notes{"pace 0", "pace 1", "pace 2"}));
}

TEST_F(SequenceTest, EndsWhenTheBehaviourIsDestroyed) {
  runner->startSequence(runner->Pace());
  world.destroy(runner);
  steps(3);
  EXPECT_EQ(world.routines().running(), 0u);
}

TEST_F(SequenceTest, StopAllEndsOnlyThatBehavioursSequences) {
  auto* other = world.createObject("Other")->addComponent<Runner>();
  runner->startSequence(runner->Pace());
  runner->startSequence(runner->Pace());
  other->startSequence(other->Pace());
  runner->stopSequences();
  steps(1);
  // Both of the runner's sequences wrote pace 0 when started and were stopped before the step.
  EXPECT_EQ(runner->notes, (Notes{"pace 0", "pace 0"}));
  EXPECT_EQ(other->notes, (Notes{"pace 0", "pace 1"}));
}

TEST_F(SequenceTest, DeactivatingItsOwnObjectEndsItAtTheNextWait) {
  // The runner is a parameter, not a capture: parameters are kept in the coroutine frame, while
  // captures would die with this temporary lambda.
  runner->startSequence([](Runner& r) -> eng::Routine {
    r.gameObject().setActive(false);
    r.notes.push_back("after deactivating");
    // Deactivation does not cut the coroutine off in mid-step; it runs on to this wait and is not
    // resumed from it.
    co_await eng::waitFrame();
    r.notes.push_back("never");
  }(*runner));
  steps(2);
  EXPECT_EQ(runner->notes, (Notes{"after deactivating"}));
}

TEST_F(SequenceTest, StartedByNameOnAnotherBehaviourBelongsToIt) {
  auto* other = world.createObject("Other")->addComponent<Runner>();
  EXPECT_TRUE(other->startSequence("Patrol"));
  steps(1);
  object->setActive(false);  // the caller's object: the sequence is not its own
  steps(1);
  other->gameObject().setActive(false);
  steps(1);
  EXPECT_EQ(other->notes, (Notes{"pace 0", "pace 1", "pace 2"}));
}

struct RefusedStart {
  const char* name;
  std::function<void(Runner&)> start;
  const char* error;
};

void PrintTo(const RefusedStart& c, std::ostream* os) {
  *os << c.name;
}

class RefusedSequence : public SequenceTest, public ::testing::WithParamInterface<RefusedStart> {};

TEST_P(RefusedSequence, IsLoggedAndNothingRuns) {
  GetParam().start(*runner);
  EXPECT_EQ(errors(), (std::vector<std::string>{std::string("/Track: ") + GetParam().error}));
  // Undoes the deactivation of the inactive cases, so a start that had been put off instead of
  // refused would show up in the notes.
  object->setActive(true);
  steps(2);
  EXPECT_TRUE(runner->notes.empty());
}

const RefusedStart kRefusedStarts[] = {
    {"UnknownName", [](Runner& r) { EXPECT_FALSE(r.startSequence("Sprint")); },
     "Runner has no sequence 'Sprint' without arguments to start"},
    {"NotASequence", [](Runner& r) { EXPECT_FALSE(r.startSequence("Idle")); },
     "Runner has no sequence 'Idle' without arguments to start"},
    {"InactiveObject",
     [](Runner& r) {
       r.gameObject().setActive(false);
       r.startSequence(r.Pace());
     },
     "Runner: cannot start a sequence while the object is inactive; activate it first"},
    {"InactiveObjectByName",
     [](Runner& r) {
       r.gameObject().setActive(false);
       EXPECT_FALSE(r.startSequence("Patrol"));
     },
     "Runner: cannot start a sequence while the object is inactive; activate it first"},
};

INSTANTIATE_TEST_SUITE_P(Sequences, RefusedSequence, ::testing::ValuesIn(kRefusedStarts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
