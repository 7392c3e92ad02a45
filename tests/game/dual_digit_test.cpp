// Counters and level numbers go through ToDualDigit: a "0" in front of anything below 10.
#include <gtest/gtest.h>

#include "hud/ui_controller.h"

namespace {

struct DualDigitCase {
  int value;
  const char* text;
};

TEST(ToDualDigit, PadsNumbersBelowTenWithAZero) {
  const DualDigitCase cases[] = {
      {0, "00"},
      {7, "07"},
      {9, "09"},
      {10, "10"},
      {12, "12"},
      {99, "99"},
      {123, "123"},
      // A negative count gets the "0" too.
      {-3, "0-3"},
  };
  for (const DualDigitCase& c : cases)
    EXPECT_EQ(UIController::ToDualDigit(c.value), c.text) << c.value;
}

}  // namespace
