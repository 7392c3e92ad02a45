#pragma once
// How a mission ends. The first of "fail" and "complete" decides it; the other is then ignored,
// so a late completion after the player's death unlocks nothing and a death during the complete
// panel's delay opens no fail panel over it.
#include "platform/runtime/reflection.h"

ENGINE_ENUM(MissionOutcome, Undecided, Failed, Completed)

// The mission's outcome once `reported` has been reported while the outcome was `current`.
constexpr MissionOutcome settledOutcome(MissionOutcome current, MissionOutcome reported) {
  return current == MissionOutcome::Undecided ? reported : current;
}
