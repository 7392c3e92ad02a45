/*
 * Checks that a slider keeps its value within its limits and raises its event only when the
 * clamped value differs from the one before. The fixture's slider runs from 0 to 10, and its
 * listener appends the values raised to a list that the tests compare whole, so an extra or
 * missing event fails them. The same writes are made in code and through the reflected field,
 * which must act alike. A slider filled while the world is under construction follows another
 * rule: it is clamped at the end, silently.
 */
#include <gtest/gtest.h>

#include "platform/ui/slider.h"
#include "runtime_test_support.h"

namespace {

struct SliderTest : runtime_test::WorldTest {
  eng::Slider* slider = nullptr;
  std::vector<float> raised;

  void SetUp() override {
    WorldTest::SetUp();
    slider = world.createObject("Volume")->addComponent<eng::Slider>();
    slider->maxValue = 10;
    slider->onValueChanged.addListener(
        [this](const eng::Value& v) { raised.push_back(v.as<float>()); });
  }
  // Looks the field up by name and uses the result unchecked, so the name must be one the class
  // has.
  void setThroughReflection(const char* field, float v) {
    eng::Slider::staticClass().findField(field)->set(slider, eng::Value(v));
  }
};

struct SetCase {
  float written;
  float expected;
  std::vector<float> raised;  // starting from value 0 in 0..10
  friend std::ostream& operator<<(std::ostream& out, const SetCase& c) {
    return out << "write " << c.written;
  }
};

class SliderSet : public SliderTest, public ::testing::WithParamInterface<SetCase> {};

// The event carries the clamped value, not the written one: writing 15 raises 10.
TEST_P(SliderSet, ClampsAndRaisesOncePerChange) {
  slider->value = GetParam().written;
  EXPECT_FLOAT_EQ(slider->value, GetParam().expected);
  EXPECT_EQ(raised, GetParam().raised);
}

TEST_P(SliderSet, ConsoleWritesBehaveLikeCode) {
  setThroughReflection("value", GetParam().written);
  EXPECT_FLOAT_EQ(slider->value, GetParam().expected);
  EXPECT_EQ(raised, GetParam().raised);
}

INSTANTIATE_TEST_SUITE_P(Values, SliderSet,
                         ::testing::Values(SetCase{4, 4, {4}}, SetCase{15, 10, {10}},
                                           SetCase{10, 10, {10}},
                                           SetCase{-3, 0, {}},  // clamps to the current value
                                           SetCase{0, 0, {}}));

TEST_F(SliderTest, SameValueTwiceRaisesOnce) {
  slider->value = 7;
  slider->value = 7;
  slider->value = 70;
  slider->value = 12;  // both clamp to 10
  EXPECT_EQ(raised, (std::vector<float>{7, 10}));
}

// The value goes from 8 to 5 when the maximum drops to 5, then to 6 when the minimum rises above
// that maximum. Each move raises one event, though nobody wrote the value itself.
TEST_F(SliderTest, NarrowingTheLimitsMovesTheValueAndRaises) {
  slider->value = 8;
  setThroughReflection("maxValue", 5);
  slider->minValue = 6;   // crossed limits: the minimum wins
  slider->maxValue = 20;  // value 6 is inside: no change
  EXPECT_FLOAT_EQ(slider->value, 6);
  EXPECT_EQ(raised, (std::vector<float>{8, 5, 6}));
}

TEST_F(SliderTest, SceneDataInAnyFieldOrderIsClampedOnceWithoutAnEvent) {
  eng::Slider* loaded;
  std::vector<float> loadEvents;
  {
    // While this lives, writes are stored as they come, so 50 stays 50 even under a maximum of 40.
    // The limits apply when the scope ends, which makes the order of the fields irrelevant.
    eng::World::Construction hold(world);
    loaded = world.createObject("Loaded")->addComponent<eng::Slider>();
    loaded->onValueChanged.addListener(
        [&](const eng::Value& v) { loadEvents.push_back(v.as<float>()); });
    loaded->value = 50;  // before the limits it depends on
    loaded->minValue = 20;
    loaded->maxValue = 40;
    EXPECT_FLOAT_EQ(loaded->value, 50);
  }
  EXPECT_FLOAT_EQ(loaded->value, 40);
  EXPECT_TRUE(loadEvents.empty());
}

}  // namespace
