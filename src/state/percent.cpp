#include "state/percent.h"

#include <cmath>

// Larger than the error of a single-precision share times 100, smaller than any real share of a
// percent the game shows.
static constexpr float kRoundingSlack = 1e-3f;

int wholePercentUp(float fraction) {
  return static_cast<int>(std::ceil(fraction * 100 - kRoundingSlack));
}
