/*
 * Counts kills in the shared run state and stops once a career run's quota is met.
 */
#include "state/kill_count.h"

#include "state/game_modes.h"
#include "state/static_variables.h"

using SV = StaticVariables;

bool careerQuotaMet() {
  // Reset leaves both counts at 0, so without the test for a positive total 0 >= 0 would count as
  // met.
  return isCareerMode(SV::ModeId) && SV::TotalEnemies > 0 && SV::EnemiesKilled >= SV::TotalEnemies;
}

bool countKill() {
  if (careerQuotaMet()) return false;
  ++SV::EnemiesKilled;
  return true;
}
