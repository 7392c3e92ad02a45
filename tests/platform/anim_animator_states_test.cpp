/*
 * Checks which state an eng::Animator plays as parameters, transitions, activation and direct Play
 * calls act on it, and what it logs when misused. SetUp gives each test the same three half-second
 * states and three parameters. A test then installs its transitions, sets parameters and steps the
 * world, since transitions are taken during a frame and not when a parameter is set. Expected
 * times rest on frames of 0.1 s.
 */
#include <gtest/gtest.h>

#include <functional>

#include "anim_test_data.h"
#include "platform/runtime/log.h"
#include "runtime_test_support.h"

namespace {

using eng::AnimParameterType;
using eng::TransitionKind;

// Draining empties the log, so each call returns just the errors since the previous one; lines
// that are not errors are discarded too.
std::vector<std::string> errorTexts() {
  std::vector<std::string> texts;
  for (const eng::LogLine& line : eng::Log::drain())
    if (line.error()) texts.push_back(line.text);
  return texts;
}

struct AnimatorStatesTest : runtime_test::WorldTest {
  eng::Animator* animator = nullptr;

  void SetUp() override {
    WorldTest::SetUp();
    // Held to the end of SetUp, so states and parameters are set before the hold ends.
    eng::World::Construction hold(world);
    animator = world.createObject("Door")->addComponent<eng::Animator>();
    animator->states = {clip("Closed", 0.5f), clip("Open", 0.5f), clip("Slammed", 0.5f)};
    animator->parameters = {parameter("Open", AnimParameterType::Bool),
                            parameter("Slam", AnimParameterType::Trigger),
                            parameter("Push", AnimParameterType::Float)};
  }
};

TEST_F(AnimatorStatesTest, TransitionsFollowBoolsAndConsumeTriggers) {
  // "Open" names both a state and a parameter. The last argument is the bool value that lets the
  // transition pass, and an empty source matches any current state.
  animator->transitions = {
      transition("Closed", "Open", "Open", TransitionKind::Bool, 0, true),
      transition("Open", "Closed", "Open", TransitionKind::Bool, 0, false),
      transition("", "Slammed", "Slam", TransitionKind::Trigger),
  };
  steps(1);
  EXPECT_EQ(animator->currentState(), "Closed");
  animator->SetBool("Open", true);
  steps(1);
  EXPECT_EQ(animator->currentState(), "Open");
  steps(2);
  EXPECT_EQ(animator->currentState(), "Open");
  // The entering frame counts as well, so the time is about 0.3 after two more frames; a restart
  // in each frame would leave it at 0.1.
  EXPECT_GT(animator->stateTime(), 0.25f) << "a holding condition does not restart the state";
  animator->SetBool("Open", false);
  steps(1);
  EXPECT_EQ(animator->currentState(), "Closed");

  animator->SetTrigger("Slam");
  // The trigger stays set through the paused frames and is used up by the first frame that runs.
  world.time.timeScale = 0;
  steps(3);
  EXPECT_EQ(animator->currentState(), "Closed") << "no transition while paused";
  world.time.timeScale = 1;
  steps(1);
  EXPECT_EQ(animator->currentState(), "Slammed");
  EXPECT_FALSE(animator->GetBool("Slam")) << "the transition resets its trigger";
  EXPECT_TRUE(errorTexts().empty());
}

// The empty source also matches "Open" itself, so the condition still holds after the switch;
// three uninterrupted frames give 0.3.
TEST_F(AnimatorStatesTest, AHoldingAnyStateTransitionDoesNotRestartItsTarget) {
  animator->transitions = {transition("", "Open", "Open", TransitionKind::Bool)};
  animator->SetBool("Open", true);
  steps(3);
  EXPECT_EQ(animator->currentState(), "Open");
  EXPECT_FLOAT_EQ(animator->stateTime(), 0.3f);
}

TEST_F(AnimatorStatesTest, FloatConditionsCompareStrictlyWithTheThreshold) {
  struct Case {
    TransitionKind kind;
    float value;
    bool switches;
  };
  const Case cases[] = {{TransitionKind::FloatGreater, 5.5f, true},
                        {TransitionKind::FloatGreater, 5, false},
                        {TransitionKind::FloatLess, 4.5f, true},
                        {TransitionKind::FloatLess, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.kind) << " at " << c.value);
    animator->transitions = {transition("Closed", "Open", "Push", c.kind, 5)};
    // An earlier case may have left the animator in "Open", where a transition from "Closed" could
    // not apply.
    animator->Play("Closed");
    animator->SetFloat("Push", c.value);
    steps(1);
    EXPECT_EQ(animator->currentState(), c.switches ? "Open" : "Closed");
  }
}

TEST_F(AnimatorStatesTest, EveryActivationStartsTheDefaultState) {
  animator->defaultState = "Open";
  // SetUp has already started "Closed", so the new default shows only at the next activation.
  animator->setEnabled(false);
  animator->setEnabled(true);
  EXPECT_EQ(animator->currentState(), "Open");
  // Moves both state and time away from the default, so the checks below cannot pass on leftover
  // values.
  animator->Play("Slammed");
  steps(2);
  animator->gameObject().setActive(false);
  steps(2);
  animator->gameObject().setActive(true);
  EXPECT_EQ(animator->currentState(), "Open");
  EXPECT_FLOAT_EQ(animator->stateTime(), 0);
}

TEST_F(AnimatorStatesTest, WithoutADefaultStateTheFirstStatePlays) {
  EXPECT_EQ(animator->currentState(), "Closed");
}

TEST_F(AnimatorStatesTest, ADisabledAnimatorHoldsItsTime) {
  steps(2);
  animator->setEnabled(false);
  steps(3);
  // Read while still disabled, because enabling again would restart the default state.
  EXPECT_FLOAT_EQ(animator->stateTime(), 0.2f);
}

TEST_F(AnimatorStatesTest, MisuseIsReportedAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(eng::Animator&)> act;
    const char* mentions;
  };
  const Case cases[] = {
      {"unknown state", [](eng::Animator& a) { a.Play("Ajar"); }, "'Ajar'"},
      {"unknown parameter", [](eng::Animator& a) { a.SetBool("Opn", true); }, "'Opn'"},
      {"bool set as float", [](eng::Animator& a) { a.SetFloat("Open", 1); }, "is a Bool"},
      {"trigger set as bool", [](eng::Animator& a) { a.SetBool("Slam", true); }, "is a Trigger"},
      {"float read as bool", [](eng::Animator& a) { a.GetBool("Push"); }, "'Push'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.act(*animator);
    auto errors = errorTexts();
    // Exactly one error per call; the drain in each pass keeps the cases apart.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << errors[0];
  }
  EXPECT_EQ(animator->currentState(), "Closed");
  EXPECT_FALSE(animator->GetBool("Open"));
  // Reading a trigger with GetBool is allowed, and false shows that the rejected SetBool did not
  // set it.
  EXPECT_FALSE(animator->GetBool("Slam"));
}

TEST_F(AnimatorStatesTest, ABrokenTransitionIsReportedOnceNotEveryFrame) {
  // "Open" starts false, so the first condition holds from the first frame and only its unknown
  // target stops it. The second has a valid target but an unknown parameter. Reporting in each of
  // the ten frames would give far more than two errors.
  animator->transitions = {transition("Closed", "Ajar", "Open", TransitionKind::Bool, 0, false),
                           transition("Closed", "Open", "Opn", TransitionKind::Bool)};
  steps(10);  // checked on the animator's first frame
  auto errors = errorTexts();
  ASSERT_EQ(errors.size(), 2u) << ::testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("'Ajar'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("'Opn'"), std::string::npos) << errors[1];
  EXPECT_EQ(animator->currentState(), "Closed");
}

}  // namespace
