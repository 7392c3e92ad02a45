/*
 * Fills in missing preference keys when the component is created, so that later readers find a
 * value under each key handled here. Some defaults are also copied into the run state, but only
 * when they have just been written.
 */
#include "state/players_prefs.h"

#include "platform/prefs/preferences.h"
#include "platform/runtime/log.h"
#include "state/static_variables.h"

ENGINE_REGISTER(PlayersPrefs)

// Starts right after the scene registry, before every reader of the store.
static constexpr int kPlayersPrefsOrder = -90;

void PlayersPrefs::bind(eng::Binder<PlayersPrefs>& b) {
  b.executionOrder(kPlayersPrefsOrder);
  b.method("MakeAllPrefs", &PlayersPrefs::MakeAllPrefs);
}

void PlayersPrefs::onCreate() {
  eng::Log::info("Here in Making all Prefs - AWAKE");
  MakeAllPrefs();
}

void PlayersPrefs::MakeAllPrefs() {
  using SV = StaticVariables;
  eng::PreferenceStore& store = eng::Preferences::get();
  // Returns true only when it wrote the default, which lets the callers below update the run state
  // in that case alone.
  auto defaultInt = [&](const std::string& key, int value) {
    if (store.has(key)) return false;
    store.setInt(key, value);
    return true;
  };
  defaultInt(SV::LevelsPrefs, 1);
  defaultInt(SV::LevelsPrefsCampaign, 1);
  // Position 3 matches the one starting weapon stored as 1 below; positions 4 and 5 start at 0.
  defaultInt(SV::PreviousSelectedWeapon, 3);
  // The three starting weapons are written together, only when the first is missing.
  if (!store.has(SV::WeaponPrefs + "3")) {
    store.setInt(SV::WeaponPrefs + "3", 1);
    store.setInt(SV::WeaponPrefs + "4", 0);
    store.setInt(SV::WeaponPrefs + "5", 0);
  }
  defaultInt(SV::GrenadesPrefs, 0);
  defaultInt(SV::PlayerHealthSyringes, 0);
  // With the key already stored, SFX_On is left untouched here, so a stored setting does not reach
  // the run state through this method. The same holds for the music, auto-fire and sensitivity
  // values.
  if (defaultInt(SV::SFX_OnPrefs, 1)) SV::SFX_On = true;
  if (defaultInt(SV::Music_OnPrefs, 1)) SV::Music_On = true;
  if (defaultInt(SV::AutoFire_OnPrefs, 0)) SV::AutoFire_On = false;
  if (!store.has(SV::Look_SensitivityPrefs)) {
    store.setFloat(SV::Look_SensitivityPrefs, 3.0f);
    SV::Look_Sensitivity = store.getFloat(SV::Look_SensitivityPrefs);
  }
  defaultInt(SV::isLastLevelPlayedPrefs, 0);
}
