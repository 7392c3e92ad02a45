/*
 * Checks that a toggle raises its event only when its state flips, whether it is written in code
 * or through its reflected field, and that values set while the world is under construction raise
 * nothing.
 */
#include <gtest/gtest.h>

#include "platform/ui/toggle.h"
#include "runtime_test_support.h"

namespace {

struct ToggleTest : runtime_test::WorldTest {
  eng::Toggle* toggle = world.createObject("Subtitles")->addComponent<eng::Toggle>();
  std::vector<bool> raised;
  void SetUp() override {
    WorldTest::SetUp();
    toggle->onValueChanged.addListener(
        [this](const eng::Value& v) { raised.push_back(v.as<bool>()); });
  }
};

TEST_F(ToggleTest, RaisesOnlyWhenTheStateChanges) {
  ASSERT_TRUE(toggle->isOn);
  toggle->isOn = true;
  EXPECT_TRUE(raised.empty());
  toggle->isOn = false;
  toggle->isOn = false;
  // The state is already false after the first write, so this one is silent too. Only the next,
  // back to true, adds a second event.
  eng::Toggle::staticClass().findField("isOn")->set(toggle, eng::Value(false));
  eng::Toggle::staticClass().findField("isOn")->set(toggle, eng::Value(true));
  EXPECT_EQ(raised, (std::vector<bool>{false, true}));
}

TEST_F(ToggleTest, SceneDataRaisesNothing) {
  eng::Toggle* loaded;
  int events = 0;
  {
    eng::World::Construction hold(world);
    loaded = world.createObject("Loaded")->addComponent<eng::Toggle>();
    loaded->onValueChanged.addListener([&] { ++events; });
    loaded->isOn = false;
  }
  EXPECT_FALSE(loaded->isOn);
  EXPECT_EQ(events, 0);
}

}  // namespace
