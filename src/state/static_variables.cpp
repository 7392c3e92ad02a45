/*
 * Prepares the run state for a new mission: tallies and flags are cleared, while grenades come
 * from the store.
 */
#include "state/static_variables.h"

#include "platform/prefs/preferences.h"
#include "platform/runtime/reflection.h"

ENGINE_REGISTER_STATICS(StaticVariables)

void StaticVariables::Reset() {
  // Grenades carry over between missions, so the count is reloaded rather than zeroed.
  TotalGrenades = eng::Preferences::get().getInt(GrenadesPrefs);
  KeyCardPicked = false;
  noFallDamage = false;
  TotalDronesDestroyed = 0;
  TotalHeadShots = 0;
  TotalEnemies = 0;
  EnemiesKilled = 0;
}
