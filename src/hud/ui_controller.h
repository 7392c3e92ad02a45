#pragma once
// The gameplay scene's interface: the objective panel and the checklist of story missions; the
// pause, level-complete, level-fail and rate-us panels; the grenade, syringe and career-kill
// counters; the player's controls switched off and on around cutscenes and panels. Completing a
// level unlocks the next one of its mode. Leaving the scene (restart, continue, main menu) goes
// through the loading screen. The first of "fail" and "complete" decides the mission's outcome.
#include <string>
#include <vector>

#include "core/hud_requests.h"

namespace eng {
class AudioSource;
class Text;
class Toggle;
}  // namespace eng

class Loading;
class ReferenceManager;

class UIController : public HudRequests {
  ENGINE_CLASS(UIController, HudRequests)

  eng::Ref<ReferenceManager> ReferenceManagerInstance;  // first frame
  // First frame: copied from the registry.
  eng::Ref<eng::GameObject> Player;
  eng::Ref<eng::GameObject> PlayerControls;
  eng::Ref<eng::GameObject> PlayerCrosshair;
  eng::Ref<eng::GameObject> PlayerHUDIndicator;  // carries the HudIndicatorCanvas

  eng::Ref<eng::AudioSource> ClickAudioSource;  // plays its own clip
  eng::Ref<eng::GameObject> EventListener;      // the interface's input listener
  eng::Ref<eng::GameObject> CutSceneBorder;     // letterbox bars
  eng::Ref<eng::Text> CutSceneTxt;
  eng::Ref<eng::GameObject> SkipAnimBtn;
  eng::Ref<eng::GameObject> HealingPlayerUI;  // shown during the syringe injection
  eng::Ref<eng::GameObject> AlreadyFullyHealedInst;
  eng::Ref<eng::GameObject> SniperZoomScope;
  eng::Ref<eng::GameObject> FadingBG;
  eng::Ref<eng::GameObject> SubObjs_FadingBG;
  eng::Ref<Loading> loading;

  eng::Ref<eng::GameObject> PausePanel;
  eng::Ref<eng::Text> PausePanel_LeveltitleTxt;
  eng::Ref<eng::Text> FailPanel_LeveltitleTxt;
  eng::Ref<eng::Text> LevelCompPanel_LeveltitleTxt;

  eng::Ref<eng::GameObject> ObjectivePanel;
  eng::Ref<eng::Text> ObjectiveTxt;
  eng::Ref<eng::GameObject> SubObjectivePanel;           // the checklist (story mode)
  std::vector<eng::Ref<eng::Toggle>> ObjectivesToggles;  // tick boxes, in objective order
  std::vector<eng::Ref<eng::Text>> SubObjLabels_Txts;    // their labels, in objective order
  int toggleCounter = 0;                                 // objectives ticked so far

  eng::Ref<eng::GameObject> LevelCompletePanel;
  eng::Ref<eng::Text> LevelCompleteTxt;
  eng::Ref<eng::GameObject> LevelFailPanel;
  eng::Ref<eng::Text> LevelFailTxt;
  eng::Ref<eng::GameObject> RateUsPanel;
  std::string RateUSlink = "com.example.fps";              // the application's store id
  std::string StoreAddress = "https://store.example.com";  // the app store's web address

  eng::Ref<eng::GameObject> AutoFire_Btn;
  eng::Ref<eng::GameObject> GrenadePickedInst;
  eng::Ref<eng::Text> GrenadeCountTxt;
  eng::Ref<eng::GameObject> SwitchGun_InactiveBtn;
  eng::Ref<eng::GameObject> SwitchGun_ActiveBtn;
  eng::Ref<eng::GameObject> HealthSyringe_InactiveBtn;
  eng::Ref<eng::GameObject> HealthSyringe_ActiveBtn;
  eng::Ref<eng::Text> SyringesCount_Txt;
  int totalSyringes = 0;  // last syringe count shown
  eng::Ref<eng::GameObject> HealthSyringePickUp_Indicator;
  eng::Ref<eng::GameObject> UseSyringeInstPanel;
  eng::Ref<eng::GameObject> AmmoPicked_InstPanel;
  eng::Ref<eng::GameObject> EnemyKillCounterPanel;  // career mode
  eng::Ref<eng::Text> TotalEnemies_Txt;
  eng::Ref<eng::Text> EnemiesKilled_Txt;
  eng::Ref<eng::GameObject> MiniMapRadar;
  int CurrentUnlockedLevel = 0;  // read during the unlock step

  // The decimal text of i, with a "0" in front when i is 9 or less: "07", "00", "123".
  static std::string ToDualDigit(int i);

  // Objectives.
  void ShowObjectivePanel(std::string objectiveInst, float delay);
  void ShowObjPanel();
  void ObjectivePanel_OkayPressed();
  void EnablePlayerControl();
  void SetSubObjectiveTxtsLabels(std::vector<std::string> levelLabels);
  void UpdateObjectiveTicks();

  // The end of the mission.
  void ShowLevelCompletePanel(std::string levelCompleteInst, float delay);
  void ShowCompletePanel();
  void UnlockNextLevelStory();
  void UnlockNextLevelCareer();
  void ShowLevelFailPanel(std::string levelFailInst, float delay) override;
  void ShowFailPanel();
  bool settleOutcome(MissionOutcome outcome) override;
  MissionOutcome missionOutcome() const { return outcome_; }

  // Panel buttons.
  void Pause_Pressed();
  void Resume_Pressed();
  void Restart();
  void Continue();
  void MainMenu();
  void RateUs_OkayPressed();
  void RateUS_LaterPressed();
  void GameAdBtn_Pressed(const std::string& game_link);
  void ShowInterstitialAd();

  void SetPlayerControls(bool state) override;
  void showCrosshair() override;
  void SetPlayerandControls(bool state);
  void SetCutSceneBorder(bool state);

  // Counters.
  void UpdateGrenadeCountTxt() override;
  void Update_Display_HealthSyringes() override;
  void UpdateEnemiesKillCounter();

  void PlayClickSound();

  // What the gameplay spine asks of the HUD.
  void hideMiniMapRadar() override;
  void hideKillCounter() override;
  void playFade() override;
  void showGrenadePicked() override;
  void showSyringePicked() override;
  void showAlreadyFullyHealed() override;
  void showInjection() override;
  void endInjection() override;
  void hideInjection() override;
  void enableWeaponSwitch() override;

  static void bind(eng::Binder<UIController>& b);

 protected:
  void onFirstFrame() override;

 private:
  ReferenceManager& registry() const;
  // Failed or completed: the end panel is up or on its way, and keeps the controls hidden.
  bool missionOver() const;
  void setHudIndicatorShown(bool shown);
  // Hides the checklist, then shows it again in story mode (restarting its appearance).
  void reshowSubObjectives();
  void setMissionPanel(bool state);
  void writeLevelTitles();
  void giveGrenadesToGrenadeWeapon();
  void leaveFor(const std::string& scene);
  void setMusicMuted(bool muted);

  MissionOutcome outcome_ = MissionOutcome::Undecided;
};
