#pragma once
// The pace of both typewriters: one tick every 0.045 s of scaled game time.
#include "platform/runtime/routine.h"
#include "platform/runtime/world.h"

inline constexpr float kTypingInterval = 0.045f;  // seconds of scaled game time per tick

// Waits until tick `tick` of a typing run that began at game time `start`. Each tick is due at a
// whole number of intervals from the start, so the pace does not drift with the frame rate.
inline auto untilTypingTick(const eng::World& world, double start, int tick) {
  return eng::waitSeconds(static_cast<float>(start + tick * kTypingInterval - world.time.gameTime));
}
