#pragma once
// The progress of the timed fills and glides: a fraction from 0 to 1 that grows by the frame's
// share of the run's duration.
#include <algorithm>
#include <cmath>

// `t` advanced by `dt` seconds of a run lasting `duration` seconds, kept within 0..1. A duration
// of 0 or less, or one so short that the step overflows, completes at once: no step divides by
// zero, so the progress is never infinite or not a number.
inline float advancedProgress(float t, float dt, float duration) {
  if (!(duration > 0)) return 1;
  const float next = t + dt / duration;
  return std::isfinite(next) ? std::clamp(next, 0.0f, 1.0f) : 1.0f;
}
