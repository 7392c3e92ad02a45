/*
 * Holds the state that scenes and components share without references to one another, next to the
 * key strings under which settings and progress are stored. Code reads and writes the members
 * directly, so a change is seen at once by every reader. Reset clears only the per-mission part;
 * the selected level and mode, the settings and the weapon in hand outlive it.
 */
#pragma once
// The process-wide run state and the names of the preference keys. Static members only: the run
// state lives as long as the process and survives scene loads.
#include <string>

class StaticVariables {
 public:
  // Preference key names.
  static inline const std::string LevelsPrefs = "LevelsPrefs";
  static inline const std::string LevelsPrefsCampaign = "LevelsPrefsCampaign";
  // The key text differs from the member's name here and in several keys below. Saved data is
  // found by the text, so changing it would make existing progress look absent.
  static inline const std::string isLastLevelPlayedPrefs = "LastLevelPlayedPrefs";
  static inline const std::string PreviousSelectedWeapon = "PreviousSelectedWeapon";
  static inline const std::string WeaponPrefs =
      "WeaponPrefs";  // + weapon position, e.g. "WeaponPrefs3"
  // The stored count; the TotalGrenades member below is the run's copy, loaded by Reset.
  static inline const std::string GrenadesPrefs = "TotalGrenades";
  static inline const std::string PlayerHealthSyringes = "PHealthSyringes";
  static inline const std::string SFX_OnPrefs = "SoundSettingPrefs";
  static inline const std::string Music_OnPrefs = "MusicSettingPrefs";
  static inline const std::string AutoFire_OnPrefs = "AutoFirePrefs";
  static inline const std::string Look_SensitivityPrefs = "SensitivityPrefs";

  // Run state.
  static inline int LevelID = 0;  // zero-based level within the mode
  // Tested through isStoryMode and isCareerMode; any other value is neither mode, and the career
  // quota then never applies.
  static inline int ModeId = 0;   // 0 story, 1 career
  static inline int TotalGrenades = 0;
  static inline int CurrentWeaponInHandIndex = 0;
  static inline bool KeyCardPicked = false;
  static inline bool noFallDamage = false;
  static inline int TotalDronesDestroyed = 0;
  static inline int TotalHeadShots = 0;
  // In a career run this is the quota that EnemiesKilled is compared with; while it is 0 the quota
  // cannot be met.
  static inline int TotalEnemies = 0;
  static inline int EnemiesKilled = 0;
  // The switches start off and the sensitivity at 0 in each process, until other code sets them;
  // PlayersPrefs does so only for keys it has just created.
  static inline bool SFX_On = false;
  static inline bool Music_On = false;
  static inline bool AutoFire_On = false;
  static inline float Look_Sensitivity = 0.0f;
  static inline bool CameFromGamePlay = false;

  static constexpr int kStoryLevels = 12;   // ids 0..11
  // Agrees with careerUnlockedAfter, where id 23 is the last to unlock another level, namely id
  // 24.
  static constexpr int kCareerLevels = 25;  // ids 0..24

  // Resets the per-mission run state at the start of a gameplay scene.
  static void Reset();

  template <typename B>
  static void bind(B& b);
};

// The body stays in the header because a template must be visible wherever it is instantiated. A
// new static member needs its own line here to be bound.
template <typename B>
void StaticVariables::bind(B& b) {
  b.staticField("LevelsPrefs", &LevelsPrefs);
  b.staticField("LevelsPrefsCampaign", &LevelsPrefsCampaign);
  b.staticField("isLastLevelPlayedPrefs", &isLastLevelPlayedPrefs);
  b.staticField("PreviousSelectedWeapon", &PreviousSelectedWeapon);
  b.staticField("WeaponPrefs", &WeaponPrefs);
  b.staticField("GrenadesPrefs", &GrenadesPrefs);
  b.staticField("PlayerHealthSyringes", &PlayerHealthSyringes);
  b.staticField("SFX_OnPrefs", &SFX_OnPrefs);
  b.staticField("Music_OnPrefs", &Music_OnPrefs);
  b.staticField("AutoFire_OnPrefs", &AutoFire_OnPrefs);
  b.staticField("Look_SensitivityPrefs", &Look_SensitivityPrefs);
  b.staticField("LevelID", &LevelID);
  b.staticField("ModeId", &ModeId);
  b.staticField("TotalGrenades", &TotalGrenades);
  b.staticField("CurrentWeaponInHandIndex", &CurrentWeaponInHandIndex);
  b.staticField("KeyCardPicked", &KeyCardPicked);
  b.staticField("noFallDamage", &noFallDamage);
  b.staticField("TotalDronesDestroyed", &TotalDronesDestroyed);
  b.staticField("TotalHeadShots", &TotalHeadShots);
  b.staticField("TotalEnemies", &TotalEnemies);
  b.staticField("EnemiesKilled", &EnemiesKilled);
  b.staticField("SFX_On", &SFX_On);
  b.staticField("Music_On", &Music_On);
  b.staticField("AutoFire_On", &AutoFire_On);
  b.staticField("Look_Sensitivity", &Look_Sensitivity);
  b.staticField("CameFromGamePlay", &CameFromGamePlay);
}
