/*
 * Checks an image's alpha fades and its fill amount. Fades run on real or scaled time, and the
 * alpha is read after the world has run for a while. The fill amount is written both directly and
 * by field name.
 */
#include <gtest/gtest.h>

#include "platform/ui/image.h"
#include "runtime_test_support.h"

namespace {

struct ImageTest : runtime_test::WorldTest {
  eng::Image* image = world.createObject("Fader")->addComponent<eng::Image>();
};

struct FadeCase {
  const char* name;
  bool ignoreTimeScale;
  float timeScale;
  float alphaAfterHalfASecond;  // fading 1 -> 0 over 1 s
  friend std::ostream& operator<<(std::ostream& out, const FadeCase& c) { return out << c.name; }
};

class ImageCrossFade : public ImageTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(ImageCrossFade, RunsOnTheClockItWasAskedFor) {
  world.time.timeScale = GetParam().timeScale;
  image->CrossFadeAlpha(0, 1, GetParam().ignoreTimeScale);
  runFor(0.5f);
  EXPECT_NEAR(image->currentAlpha(), GetParam().alphaAfterHalfASecond, 1e-4);
}

// Half a second at half speed is 0.25 s of game time, a quarter of the 1 s fade, so alpha is 0.75.
INSTANTIATE_TEST_SUITE_P(Clocks, ImageCrossFade,
                         ::testing::Values(FadeCase{"RealTimeWhilePaused", true, 0, 0.5f},
                                           FadeCase{"GameTimeFrozenWhilePaused", false, 0, 1},
                                           FadeCase{"GameTimeAtHalfSpeed", false, 0.5f, 0.75f},
                                           FadeCase{"RealTimeAtHalfSpeed", true, 0.5f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ImageTest, FadeHoldsItsTargetAndANewFadeStartsWhereTheOldOneIs) {
  image->CrossFadeAlpha(0.2f, 0.5f, true);
  // Runs past the 0.5 s fade to show that alpha stays at its target.
  runFor(1);
  EXPECT_NEAR(image->currentAlpha(), 0.2f, 1e-5);

  image->CrossFadeAlpha(1, 1, true);
  // Halfway from 0.2 to 1 is 0.6; half of the next fade, from 0.6 to 0, leaves 0.3.
  runFor(0.5f);
  image->CrossFadeAlpha(0, 1, true);  // from 0.6, not from the old target
  EXPECT_NEAR(image->currentAlpha(), 0.6f, 1e-4);
  runFor(0.5f);
  EXPECT_NEAR(image->currentAlpha(), 0.3f, 1e-4);
}

TEST_F(ImageTest, ZeroDurationFadeIsImmediate) {
  // No step follows, so the value must be in place when the call returns.
  image->CrossFadeAlpha(0.4f, 0, false);
  EXPECT_FLOAT_EQ(image->currentAlpha(), 0.4f);
}

TEST_F(ImageTest, FillAmountIsClampedHoweverItIsWritten) {
  image->fillAmount = 1.5f;
  EXPECT_FLOAT_EQ(image->fillAmount, 1);
  // A write through the field table must be clamped as well, here from -0.25 to 0.
  eng::Image::staticClass().findField("fillAmount")->set(image, eng::Value(-0.25f));
  EXPECT_FLOAT_EQ(image->fillAmount, 0);
  image->fillAmount = 0.3f;
  EXPECT_FLOAT_EQ(image->fillAmount, 0.3f);
}

}  // namespace
