#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "runtime_test_support.h"

namespace {

using Calls = std::vector<std::string>;

// Each operation notes its name; Chain schedules A with no delay while the tick runs.
class Timer : public eng::Component {
  ENGINE_CLASS(Timer, eng::Component)
  Calls calls;
  void A() { calls.push_back("A"); }
  void B() { calls.push_back("B"); }
  void C() { calls.push_back("C"); }
  void D() { calls.push_back("D"); }
  void Chain() {
    calls.push_back("Chain");
    invoke("A", 0);
  }
  void Aim(float) {}
  void Undeclared() {}
  static void bind(eng::Binder<Timer>& b) {
    for (auto [name, op] : {std::pair{"A", &Timer::A},
                            {"B", &Timer::B},
                            {"C", &Timer::C},
                            {"D", &Timer::D},
                            {"Chain", &Timer::Chain}})
      b.method(name, op);
    b.method("Aim", &Timer::Aim);
  }
};

}  // namespace

ENGINE_REGISTER(Timer)

namespace {

struct DelayedCallsTest : runtime_test::WorldTest {
  eng::GameObject* object = world.createObject("Clock");
  Timer* timer = object->addComponent<Timer>();
  Calls take() { return std::exchange(timer->calls, {}); }
};

// Code names operations by member function; they are the operations bind declared.
TEST_F(DelayedCallsTest, MemberFunctionsCallTheDeclaredOperations) {
  timer->invoke(&Timer::B, 0.1f);
  timer->invokeRepeating(&Timer::A, 0.05f, 0.1f);
  EXPECT_TRUE(timer->isInvoking(&Timer::B));
  EXPECT_TRUE(timer->isInvoking("A"));
  EXPECT_FALSE(timer->isInvoking(&Timer::C));
  world.step(0.12f);
  EXPECT_EQ(take(), (Calls{"A", "B"}));
  EXPECT_FALSE(timer->isInvoking(&Timer::B));
  EXPECT_TRUE(timer->isInvoking(&Timer::A));
  EXPECT_TRUE(errors().empty());
}

TEST_F(DelayedCallsTest, DelayZeroRunsOnTheNextTickNeverAtOnce) {
  timer->invoke("A", 0);
  EXPECT_TRUE(timer->calls.empty());
  world.step(0.1f);
  EXPECT_EQ(take(), (Calls{"A"}));
}

TEST_F(DelayedCallsTest, ScheduledDuringTheTickWithDelayZeroWaitsForTheNext) {
  timer->invoke("Chain", 0);
  world.step(0.1f);
  EXPECT_EQ(take(), (Calls{"Chain"}));
  world.step(0.1f);
  EXPECT_EQ(take(), (Calls{"A"}));
}

TEST_F(DelayedCallsTest, DueTimeOrderThenSchedulingOrderAcrossALongFrame) {
  timer->invoke("A", 0.3f);
  timer->invoke("B", 0.1f);
  timer->invokeRepeating("D", 0.05f, 0.2f);
  timer->invoke("C", 0.1f);
  world.step(0.5f);
  EXPECT_EQ(take(), (Calls{"D", "B", "C", "D", "A", "D"}));
}

TEST_F(DelayedCallsTest, RepeatingRunsFirstAfterTheDelayThenEveryPeriod) {
  timer->invokeRepeating("A", 0.25f, 0.5f);
  std::vector<int> counts;
  for (int i = 0; i < 10; ++i) {
    world.step(0.1f);
    counts.push_back(static_cast<int>(take().size()));
  }
  // Due at 0.25, 0.75 and 1.25 s of game time, so in frames 3, 8 (and 13).
  EXPECT_EQ(counts, (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 1, 0, 0}));
}

TEST_F(DelayedCallsTest, ScaledTimeFrozenAtTimeScaleZero) {
  timer->invoke("A", 0.5f);
  world.time.timeScale = 0;
  steps(20);
  EXPECT_TRUE(take().empty());
  world.time.timeScale = 0.5f;
  steps(9);
  EXPECT_TRUE(take().empty());
  world.step(0.1f);  // 10 frames × 0.05 s
  EXPECT_EQ(take(), (Calls{"A"}));
}

TEST_F(DelayedCallsTest, AlreadyDueCallRunsAtTimeScaleZero) {
  world.time.timeScale = 0;
  timer->invoke("A", 0);
  world.step(0.1f);
  EXPECT_EQ(take(), (Calls{"A"}));
}

TEST_F(DelayedCallsTest, SurviveDeactivationAndDisabling) {
  timer->invoke("A", 0.25f);
  timer->invokeRepeating("B", 0, 0.25f);
  timer->setEnabled(false);
  object->setActive(false);
  steps(2, 0.125f);
  EXPECT_EQ(take(), (Calls{"B", "A", "B"}));
}

TEST_F(DelayedCallsTest, EndWhenCancelled) {
  timer->invoke("A", 0.1f);
  timer->invokeRepeating("B", 0, 0.1f);
  world.step(0.05f);
  EXPECT_TRUE(timer->isInvoking("A"));
  timer->cancelInvokes();
  EXPECT_FALSE(timer->isInvoking(""));
  steps(3);
  EXPECT_EQ(take(), (Calls{"B"}));
  timer->invoke("C", 0);  // scheduling again after a cancel works
  world.step(0.1f);
  EXPECT_EQ(take(), (Calls{"C"}));
}

TEST_F(DelayedCallsTest, EndWhenTheBehaviourIsDestroyedEvenIfItsStorageIsReused) {
  timer->invokeRepeating("A", 0.2f, 0.1f);
  world.destroy(timer);
  world.step(0.1f);
  std::vector<Timer*> successors;
  for (int i = 0; i < 8; ++i) successors.push_back(object->addComponent<Timer>());
  steps(5);
  for (Timer* t : successors) EXPECT_TRUE(t->calls.empty());
}

TEST_F(DelayedCallsTest, SeveralPendingCallsOfOneNameCoexist) {
  timer->invoke("A", 0.1f);
  timer->invoke("A", 0.2f);
  timer->invoke("A", 0.2f);
  world.step(0.1f);
  EXPECT_EQ(take().size(), 1u);
  EXPECT_TRUE(timer->isInvoking("A"));
  world.step(0.1f);
  EXPECT_EQ(take().size(), 2u);
  EXPECT_FALSE(timer->isInvoking("A"));
}

struct RefusedCase {
  const char* name;
  std::function<void(Timer&)> schedule;
  const char* error;  // the line logged when it is scheduled
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusedCall : public DelayedCallsTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedCall, IsLoggedWhenScheduledAndNeverRuns) {
  GetParam().schedule(*timer);
  EXPECT_EQ(errors(), (std::vector<std::string>{std::string("/Clock: ") + GetParam().error}));
  steps(5);  // and no spin
  EXPECT_TRUE(take().empty());
  EXPECT_FALSE(timer->isInvoking(""));
}

const RefusedCase kRefused[] = {
    {"UnknownOperation", [](Timer& t) { t.invoke("Alarm", 0.1f); },
     "Timer has no operation 'Alarm' to call later; check the name"},
    {"OperationWithArguments", [](Timer& t) { t.invoke("Aim", 0.1f); },
     "Timer.Aim takes arguments and cannot be called later by name"},
    {"ZeroPeriod", [](Timer& t) { t.invokeRepeating("A", 0, 0); },
     "Timer: repeating call of 'A' refused: its period must be above 0, got 0"},
    {"NegativePeriod", [](Timer& t) { t.invokeRepeating("A", 0, -1); },
     "Timer: repeating call of 'A' refused: its period must be above 0, got -1"},
    {"NaNPeriod", [](Timer& t) { t.invokeRepeating("A", 0, std::nanf("")); },
     "Timer: repeating call of 'A' refused: its period must be above 0, got nan"},
    {"NaNDelay", [](Timer& t) { t.invoke("A", std::nanf("")); },
     "Timer: call of 'A' refused: its delay is not a number"},
    {"UndeclaredMember", [](Timer& t) { t.invoke(&Timer::Undeclared, 0.1f); },
     "Timer.invoke refused: the Timer member function it was given is not declared as an "
     "operation; declare it in Timer::bind with b.method(\"Name\", &Timer::Name)"},
    {"UndeclaredMemberRepeating", [](Timer& t) { t.invokeRepeating(&Timer::Undeclared, 0, 1); },
     "Timer.invokeRepeating refused: the Timer member function it was given is not declared as "
     "an operation; declare it in Timer::bind with b.method(\"Name\", &Timer::Name)"},
    {"MemberWithZeroPeriod", [](Timer& t) { t.invokeRepeating(&Timer::A, 0, 0); },
     "Timer: repeating call of 'A' refused: its period must be above 0, got 0"},
};

INSTANTIATE_TEST_SUITE_P(DelayedCalls, RefusedCall, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DelayedCallsTest, RefusedNaNDelayLeavesOtherCallsInOrder) {
  timer->invoke("A", 0.1f);
  timer->invoke("B", std::nanf(""));
  timer->invoke("C", 0.2f);
  steps(3);
  EXPECT_EQ(take(), (Calls{"A", "C"}));
}

}  // namespace
