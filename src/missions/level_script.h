#pragma once
// What every level script shares. A level script sequences its mission in beats: operations
// without arguments that devices, cutscenes, the skip button and the dispatches call. This base
// caches the shared objects on the first frame, hands out the weapons, runs the standard opening,
// hears the kill, drone and dial-pad dispatches (each threshold beat at most once a mission) and
// offers the beats' vocabulary: fade, objective, tick, bars, crosshair, place, complete, ...
// (doors: devices/door_bools.h).
// A level script declares its fields and beats, and its first frame.
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/mission_script.h"

namespace kit {
class FirstPersonPlayer;
class WeaponInventory;
}  // namespace kit

class GameManager;
class ReferenceManager;
class UIController;
struct ThresholdBeat;

// How a level's opening treats the HUD's skip button.
enum class SkipButton { Hidden, HiddenUnlessTesting, AsTheSceneHasIt };

// The standard opening of a level, step by step; the defaults leave a step out.
struct LevelStart {
  std::vector<bool*> onceGuards;      // cleared first
  std::function<void()> environment;  // the level's own environment switches
  SkipButton skipButton = SkipButton::Hidden;
  std::function<void()> skipBeat;  // added as a click listener of the skip button when set
  bool stopRadars = false;
  // With a start cutscene: it comes on behind a fade and the bars, without the crosshair.
  // Without one: a fade and `startObjective`.
  eng::Ref<eng::GameObject> startCutscene;
  std::string startObjective;
  bool switchGunSwap = false;
};

class LevelScript : public MissionScript {
  ENGINE_CLASS(LevelScript, MissionScript)

  // First frame: the shared objects.
  eng::Ref<ReferenceManager> ReferenceManagerInstance;
  eng::Ref<UIController> uiController;
  eng::Ref<GameManager> gameManager;
  eng::Ref<kit::FirstPersonPlayer> PlayerComponent;
  eng::Ref<kit::WeaponInventory> WeaponInventoryComp;

  std::vector<std::string> ObjectivesLabels;  // one per line of the HUD's checklist
  eng::Ref<eng::GameObject> PlayerStartPos;   // its rotation is the look direction
  std::string LevelComplete_Txt;
  int Level_StartWeapon = 0;                       // first frame: the weapon picked up last
  std::vector<int> Player_Weapon_InventoryIndexs;  // the weapons the mission may hand out

  // Owns every weapon of Player_Weapon_InventoryIndexs that the player has ever picked up, and
  // never the tutorial weapon.
  void GiveAllInventoryWeapons();

  // The dispatches and the syringe steps reach beats by name.
  void soldierKilled(int slot, int kills) override;
  void droneExploded(int slot, int kills, int drones) override;
  void dialPadAccepted(int slot, const DialPadDoor& door) override;
  void syringePicked() override;
  bool syringeUsed() override;
  void injectionComplete() override;

  // Runs the beat named `beat`; false, with a logged error, when this script has none.
  bool runBeat(std::string_view beat);

  static void bind(eng::Binder<LevelScript>& b);

 protected:
  // The level's own first frame.
  virtual void firstFrame() = 0;

  // The dispatches as they run: a soldier's at his death, a drone's 2.5 s after its explosion
  // with the counts of the explosion. By default the tables of the story slot; career mode's
  // script, reached with no story slot, compares with its own total.
  virtual void runKillDispatch(int slot, int kills);
  virtual void runDroneDispatch(int slot, int kills, int drones);

  // The standard opening, in its order.
  void standardStart(const LevelStart& start);

  // The opening's steps, for levels that take them in an order of their own.
  void cacheShared();
  void cachePlayer();
  void readStartWeapon();
  // Selects Level_StartWeapon, or, when the mission did not hand it out, the first weapon of the
  // mission's list that the player owns (else weapon 3).
  void selectStartWeapon();
  void selectWeapon(int position);
  void addSkipBeat(std::function<void()> beat);
  // Runs `beat` when `cutscene` ends: once its cutscene mode is over (its CamFarController's
  // completion), else at its StartAnimationControl's end. For cutscenes placed from the Cutscene
  // template, whose event lists cannot name the level's beats.
  void whenCutsceneEnds(eng::GameObject& cutscene, std::function<void()> beat);
  void setSkipButton(SkipButton mode);

  // The beats' vocabulary.
  void fade();
  void objective(std::string text, float delay = 0);
  void tick();
  void bars(bool on);
  // Types `text` on the gameplay typewriter.
  void caption(std::string text);
  void crosshair(bool on);
  void marker(eng::GameObject& object, bool on);
  void skipOff();
  void switchGunSwap();
  void place(eng::Ref<eng::GameObject> spot);
  void turn(eng::Ref<eng::GameObject> spot);
  static void fallSafe(bool on);
  void complete(float delay);
  // A once-guarded beat goes on only the first time: true then, and the guard is set.
  static bool firstTime(bool& guard);

  ReferenceManager& registry() const;
  UIController& hud() const;

 private:
  void onFirstFrame() final;
  eng::Routine droneDispatchLater(int slot, int kills, int drones);
  void runThresholdBeat(std::span<const ThresholdBeat> table, int count);

  std::set<std::string, std::less<>> dispatchedBeats_;  // threshold beats run this mission
  bool syringeUseTaken_ = false;
};
