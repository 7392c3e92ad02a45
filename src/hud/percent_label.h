#pragma once
// The percentage text of the progress bars: whole percent rounded up, then " %".
#include <fmt/format.h>

#include <string>

#include "state/percent.h"

// "43 %" for a fraction of 0.421.
inline std::string percentLabel(float fraction) {
  return fmt::format("{} %", wholePercentUp(fraction));
}
