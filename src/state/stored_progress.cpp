/*
 * Reads both progress keys from the current preference store on each call; only a flag of exactly
 * 1 counts.
 */
#include "state/stored_progress.h"

#include "platform/prefs/preferences.h"
#include "state/static_variables.h"

StoryProgress storedStoryProgress() {
  const eng::PreferenceStore& store = eng::Preferences::get();
  return {store.getInt(StaticVariables::LevelsPrefs),
          store.getInt(StaticVariables::isLastLevelPlayedPrefs) == 1};
}
