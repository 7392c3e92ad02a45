// eng::require: the sibling component that scene data must supply, and the message that says
// which object lacks which type when it does not.
#include "platform/runtime/require.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime/component.h"
#include "runtime_test_support.h"

namespace {

// Checks eng::require on an object that has the component, one that has a subclass of it, and one
// that has neither. The absent case is looked at from both sides: a test catches the exception
// itself, and another lets it leave a creation callback, where the engine turns it into a log
// line.
class TestRequiredPart : public eng::Component {
  ENGINE_CLASS(TestRequiredPart, eng::Component)
};

class TestRequiredPartVariant : public TestRequiredPart {
  ENGINE_CLASS(TestRequiredPartVariant, TestRequiredPart)
};

// Requires a TestRequiredPart beside it when it starts; counts how far its start got.
class TestPartUser : public eng::Component {
  ENGINE_CLASS(TestPartUser, eng::Component)
  int steps = 0;

 protected:
  void onCreate() override {
    // Reaches 1 before the requirement is checked and 2 only if require returns, so a final value
    // of 1 proves that the exception cut the callback short.
    ++steps;
    eng::require<TestRequiredPart>(gameObject());
    ++steps;
  }
};

}  // namespace

ENGINE_REGISTER(TestRequiredPart)
ENGINE_REGISTER(TestRequiredPartVariant)
ENGINE_REGISTER(TestPartUser)

namespace {

using ::testing::ElementsAre;

using RequireTest = runtime_test::WorldTest;

TEST_F(RequireTest, ReturnsTheComponentOfTheTypeOrOfASubclass) {
  eng::GameObject* plain = world.createObject("Plain");
  auto* part = plain->addComponent<TestRequiredPart>();
  eng::GameObject* variant = world.createObject("Variant");
  auto* derived = variant->addComponent<TestRequiredPartVariant>();
  EXPECT_EQ(&eng::require<TestRequiredPart>(*plain), part);
  EXPECT_EQ(&eng::require<TestRequiredPart>(*variant), derived);
}

TEST_F(RequireTest, AMissingComponentNamesTheObjectAndTheTypeAndTheFix) {
  eng::GameObject* root = world.createObject("Rig");
  // Nested under a root so that the message has to give the whole path, /Rig/Arm.
  eng::GameObject* child = world.createObject("Arm", root);
  try {
    eng::require<TestRequiredPart>(*child);
    // The expectation sits in the handler, so without this line the test would pass when nothing
    // is thrown.
    FAIL() << "require returned without a TestRequiredPart";
  } catch (const eng::MissingComponent& e) {
    EXPECT_STREQ(e.what(), "/Rig/Arm has no TestRequiredPart; add one to it in the scene data");
  }
}

TEST_F(RequireTest, TheEngineLogsItWhereItCalledTheBehaviourAndTheCallbackStops) {
  eng::GameObject* o = world.createObject("Lonely");
  auto* user = o->addComponent<TestPartUser>();
  // addComponent still returns the component although its onCreate threw.
  EXPECT_EQ(user->steps, 1);
  EXPECT_THAT(errors(), ElementsAre("/Lonely: TestPartUser.onCreate stopped: /Lonely has no "
                                    "TestRequiredPart; add one to it in the scene data"));
}

}  // namespace
