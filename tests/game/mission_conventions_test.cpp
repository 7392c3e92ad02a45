// The conventions every level script shares, through a drill level in the Gameplay scene: the
// standard opening, the weapon hand-out and start weapon, the skip button, the dispatches (each
// threshold beat once a mission, a drone reading the count of its explosion and heard after it is
// gone), the slot-0 syringe steps, the dial pad and completion.
#include <gmock/gmock.h>

#include "combat/droid_health.h"
#include "core/game_manager.h"
#include "core/mission_routes.h"
#include "core/mission_script.h"
#include "core/reference_manager.h"
#include "drill_level.h"
#include "gameplay_scene.h"
#include "hud/animated_dailog_level.h"
#include "hud/ui_controller.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/prefs/preferences.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_files.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "state/static_variables.h"

namespace game_test {
namespace {

using SV = StaticVariables;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class MissionConventions : public GameplaySceneTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(loadGameplay());
    registry = ReferenceManager::Instance.get();
    hud = world->findObjectOfType<UIController>();
    inventory = registry->Player->getComponentInChildren<kit::WeaponInventory>(true);
  }

  // A drill level in `slot` (0 to 2), not started yet; the registry holds it as the slot's
  // script (both scripts of slot 0).
  DrillLevel& drill(int slot) {
    SV::ModeId = 0;
    SV::LevelID = slot;
    eng::GameObject* level = world->createObject("Drill");
    level->setActive(false);
    auto* d = level->addComponent<DrillLevel>();
    d->ObjectivesLabels = {"FIRST", "SECOND", "THIRD"};
    d->PlayerStartPos = world->findByPath("/TestGround/Gate");
    d->LevelComplete_Txt = "DRILL DONE";
    d->Player_Weapon_InventoryIndexs = {1, 3, 4, 5};
    if (slot == 0) registry->Level01 = registry->Level02 = d;
    if (slot == 1) registry->Level03 = d;
    if (slot == 2) registry->Level04 = d;
    return *d;
  }
  // The scene anew, in the slot without a mission: a drill leaves its own slot behind, whose
  // mission would run.
  void reload() {
    SV::LevelID = kSlotWithoutMission;
    ASSERT_TRUE(loadGameplay());
    SetUp();
  }
  void start(DrillLevel& d) {
    d.gameObject().setActive(true);
    steps(1);
  }
  static void storeWeapon(int position, int value) {
    eng::Preferences::get().setInt(SV::WeaponPrefs + std::to_string(position), value);
  }
  bool owned(int position) const { return inventory->slotAt(position)->owned; }
  static std::vector<std::string> errors() {
    std::vector<std::string> out;
    for (const eng::LogLine& line : eng::Log::drain())
      if (line.error()) out.push_back(line.text);
    return out;
  }

  ReferenceManager* registry = nullptr;
  UIController* hud = nullptr;
  kit::WeaponInventory* inventory = nullptr;
};

TEST_F(MissionConventions, TheStandardOpeningRunsEveryStep) {
  DrillLevel& d = drill(1);
  eng::GameObject* cutscene = world->createObject("StartAnim");
  cutscene->setActive(false);
  d.LevelStartAnim = cutscene;
  d.OnlyOnce = true;
  SV::noFallDamage = false;
  storeWeapon(3, 1);
  storeWeapon(4, 2);  // only 1 hands a weapon out
  storeWeapon(5, 1);
  storeWeapon(1, 1);  // the tutorial weapon: never handed out
  eng::Preferences::get().setInt(SV::PreviousSelectedWeapon, 5);
  hud->SkipAnimBtn->setActive(true);
  EXPECT_FALSE(d.running());

  start(d);
  EXPECT_TRUE(d.running());
  EXPECT_FALSE(d.OnlyOnce);
  EXPECT_TRUE(SV::noFallDamage);
  EXPECT_EQ(d.uiController.get(), hud);
  EXPECT_EQ(d.PlayerComponent.get(), registry->Player->getComponent<kit::FirstPersonPlayer>());
  EXPECT_EQ(d.WeaponInventoryComp.get(), inventory);
  EXPECT_EQ(hud->SubObjLabels_Txts[2]->text, "THIRD");
  EXPECT_FALSE(hud->SkipAnimBtn->activeSelf());
  EXPECT_TRUE(owned(3));
  EXPECT_FALSE(owned(4));
  EXPECT_TRUE(owned(5));
  EXPECT_FALSE(owned(1));
  EXPECT_EQ(d.Level_StartWeapon, 5);
  EXPECT_LT(glm::distance(registry->Player->transform().position(),
                          d.PlayerStartPos->transform().position()),
            0.01f);
  EXPECT_TRUE(cutscene->activeSelf());
  EXPECT_TRUE(hud->FadingBG->activeSelf());
  EXPECT_TRUE(hud->CutSceneBorder->activeSelf());
  EXPECT_FALSE(registry->PlayerCrosshair->activeSelf());
  EXPECT_TRUE(hud->SwitchGun_ActiveBtn->activeSelf());
  EXPECT_FALSE(hud->SwitchGun_InactiveBtn->activeSelf());
  runFor(0.7f);
  EXPECT_EQ(inventory->currentWeapon, 5);
}

// The start weapon comes from the store; when the mission did not hand it out, the first owned
// weapon of its list is drawn, else weapon 3.
TEST_F(MissionConventions, AStartWeaponTheMissionDidNotHandOutFallsBackToItsList) {
  struct Case {
    int previous;
    std::vector<int> stored;  // positions stored as picked up
    int expected;
  } cases[] = {
      {5, {3, 5}, 5},  // owned: kept
      {6, {4, 5}, 4},  // not in the mission's list: its first owned weapon
      {1, {1, 5}, 5},  // the tutorial weapon is never owned after the hand-out
      {7, {}, 3},      // nothing of the list owned
  };
  for (const Case& c : cases) {
    reload();
    eng::Preferences::get().setInt(SV::PreviousSelectedWeapon, c.previous);
    for (int position : {1, 3, 4, 5, 6, 7}) storeWeapon(position, 0);
    for (int position : c.stored) storeWeapon(position, 1);
    DrillLevel& d = drill(1);
    start(d);
    EXPECT_EQ(d.Level_StartWeapon, c.expected) << "PreviousSelectedWeapon " << c.previous;
  }
}

TEST_F(MissionConventions, WeaponPositionsOutsideTheInventoryAreLeftOutWithOneError) {
  DrillLevel& d = drill(1);
  d.Player_Weapon_InventoryIndexs = {3, 12, -1};
  storeWeapon(3, 1);
  eng::Log::drain();
  start(d);
  EXPECT_TRUE(owned(3));
  const std::vector<std::string> logged = errors();
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_THAT(logged[0], HasSubstr("/Drill"));
  EXPECT_THAT(logged[0], HasSubstr("DrillLevel.Player_Weapon_InventoryIndexs lists 12, -1"));
}

TEST_F(MissionConventions, TheSkipButtonRunsTheSkipBeatAndStaysForTesting) {
  for (bool testing : {false, true}) {
    reload();
    world->findObjectOfType<GameManager>()->isTesting = testing;
    DrillLevel& d = drill(1);
    eng::GameObject* cutscene = world->createObject("StartAnim");
    d.LevelStartAnim = cutscene;
    hud->SkipAnimBtn->setActive(true);
    start(d);
    EXPECT_EQ(hud->SkipAnimBtn->activeSelf(), testing);
    hud->SkipAnimBtn->setActive(true);
    hud->SkipAnimBtn->getComponent<eng::Button>()->Click();
    EXPECT_EQ(d.calls["SkipStartAnim"], 1);
    EXPECT_FALSE(cutscene->activeSelf());
    EXPECT_FALSE(hud->CutSceneBorder->activeSelf());
    EXPECT_FALSE(hud->SkipAnimBtn->activeSelf());
    EXPECT_EQ(hud->ObjectiveTxt->text, "REACH THE GATE");
    EXPECT_EQ(AnimatedDailogLevel::Instance->Strings[0], "THE GATE IS OPEN");
    EXPECT_TRUE(AnimatedDailogLevel::Instance->enabled());
  }
}

// Slot 1: soldiers at 2, 4, 6; a drone at 6.
TEST_F(MissionConventions, EachThresholdBeatRunsOnceEvenWhenASoldierAndADroneReachItTogether) {
  DrillLevel& d = drill(1);
  start(d);
  for (int kill = 1; kill <= 5; ++kill) {
    SV::EnemiesKilled = kill;
    reportSoldierKilled();
  }
  EXPECT_EQ(d.calls["OnEnemiesWave_1_Killed"], 1);
  EXPECT_EQ(d.calls["OnEnemiesWave_2_Killed"], 1);
  EXPECT_EQ(d.calls["OnEnemiesWave_3_Killed"], 0);
  // A drone and a soldier bring the count to 6 in the same moment: both dispatches reach the
  // third wave's beat, which runs once.
  SV::EnemiesKilled = 6;
  reportDroneExploded();
  reportSoldierKilled();
  EXPECT_EQ(d.calls["OnEnemiesWave_3_Killed"], 1);
  runFor(3);
  EXPECT_EQ(d.calls["OnEnemiesWave_3_Killed"], 1);
  // Counts that no threshold holds, or a threshold met again, run nothing.
  reportSoldierKilled();
  SV::EnemiesKilled = 3;
  reportSoldierKilled();
  EXPECT_EQ(d.calls["OnEnemiesWave_1_Killed"], 1);
  EXPECT_EQ(d.calls["OnEnemiesWave_2_Killed"], 1);
  EXPECT_EQ(d.calls["OnEnemiesWave_3_Killed"], 1);
}

// Slot 2: soldiers at 4, 7, 8; drones at 4, 7. The drone that makes the seventh kill is heard
// 2.5 s later; a soldier killed meanwhile must not make it miss the second wave.
TEST_F(MissionConventions, ADronesDispatchReadsTheCountOfItsExplosion) {
  DrillLevel& d = drill(2);
  start(d);
  SV::EnemiesKilled = 7;
  reportDroneExploded();
  runFor(1);
  SV::EnemiesKilled = 8;
  reportSoldierKilled();
  EXPECT_EQ(d.calls["OnEnemiesWave_3_Killed"], 1);
  EXPECT_EQ(d.calls["OnEnemiesWave_2_Killed"], 0);
  runFor(1.4f);
  EXPECT_EQ(d.calls["OnEnemiesWave_2_Killed"], 0);
  runFor(0.2f);
  EXPECT_EQ(d.calls["OnEnemiesWave_2_Killed"], 1);
}

// Slot 0's drones count drones destroyed, and reach its first-mission script.
TEST_F(MissionConventions, SlotZeroDronesCountDronesDestroyed) {
  DrillLevel& d = drill(0);
  start(d);
  SV::EnemiesKilled = 2;
  SV::TotalDronesDestroyed = 1;
  reportDroneExploded();
  SV::TotalDronesDestroyed = 2;
  reportDroneExploded();
  runFor(3);
  EXPECT_EQ(d.calls["OnDronesDestroyed"], 1);
}

// The test ground's drone, its life (0.2 s) over long before its dispatch is due: the mission
// still hears of it 2.5 s after the explosion, which comes half a second after the death.
TEST_F(MissionConventions, ADronesDispatchArrivesAfterTheDroneIsGone) {
  DrillLevel& d = drill(2);
  start(d);
  SV::EnemiesKilled = 3;
  auto* health = world->findByPath("/TestGround/Drones/GuardDrone")->getComponent<DroidHealth>();
  ASSERT_NE(health, nullptr);
  health->life_Time = 0.2f;
  health->OnDeath();
  runFor(0.6f);
  EXPECT_EQ(SV::EnemiesKilled, 4);
  runFor(0.3f);
  EXPECT_EQ(world->findByPath("/TestGround/Drones/GuardDrone"), nullptr);
  runFor(2);
  EXPECT_EQ(d.calls["OnEnemiesWave_1_Killed"], 0);
  runFor(0.2f);
  EXPECT_EQ(d.calls["OnEnemiesWave_1_Killed"], 1);
}

TEST_F(MissionConventions, OnlyARunningScriptOfTheModeHearsTheDispatches) {
  DrillLevel& d = drill(1);
  SV::EnemiesKilled = 2;
  reportSoldierKilled();  // not started yet
  start(d);
  SV::ModeId = 1;  // career mode reaches LevelCareer only, with no story slot
  reportSoldierKilled();
  EXPECT_EQ(d.calls["OnEnemiesWave_1_Killed"], 0);
  registry->LevelCareer = &d;
  reportSoldierKilled();
  EXPECT_EQ(d.calls["OnEnemiesWave_1_Killed"], 0);
  SV::ModeId = 0;
  reportSoldierKilled();
  EXPECT_EQ(d.calls["OnEnemiesWave_1_Killed"], 1);
  EXPECT_THAT(d.killDispatchSlots, ElementsAre(MissionScript::kNoStorySlot, 1));
}

TEST_F(MissionConventions, TheDialPadOpensItsDoorFirstSaveForTheFirstMissionsPassCode) {
  DrillLevel& d = drill(1);
  start(d);
  int opened = 0;
  const DialPadDoor door{.open = [&] { ++opened; }};
  reportDialPadAccepted(door);
  reportDialPadAccepted(door);
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(d.calls["OnDoorOpen"], 1);  // once-guarded: one tick
  EXPECT_EQ(hud->toggleCounter, 1);

  reload();
  DrillLevel& first = drill(0);
  start(first);
  opened = 0;
  reportDialPadAccepted(door);
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(first.calls["OnEnteringPassCode"], 1);
}

// Slot 0 in story mode with the tutorial running: the pickup and the first use are the
// tutorial's; later uses, career mode and a tutorial that is not running heal through the game
// controller.
TEST_F(MissionConventions, TheSyringeTutorialTakesOnlyItsFirstInjection) {
  DrillLevel& d = drill(0);
  start(d);
  GameManager& game = *world->findObjectOfType<GameManager>();
  auto& player = *registry->Player->getComponent<kit::FirstPersonPlayer>();
  auto useAndEnd = [&] {
    eng::Preferences::get().setInt(SV::PlayerHealthSyringes, 1);
    player.hitPoints = 50;
    game.OnHealthSyringe_Use();
    runFor(3.2f);
  };
  game.OnHealthSyringe_Pick();
  EXPECT_EQ(d.calls["OnSyringePicked"], 1);
  useAndEnd();
  EXPECT_EQ(d.calls["OnSyringeUseBtnPressed_AfterTut"], 1);
  EXPECT_EQ(d.calls["OnInjectAnimComplete"], 1);
  EXPECT_EQ(player.hitPoints, 50);  // the drill's beat does not heal
  useAndEnd();
  EXPECT_EQ(d.calls["OnSyringeUseBtnPressed_AfterTut"], 1);
  EXPECT_EQ(d.calls["OnInjectAnimComplete"], 1);
  EXPECT_EQ(player.hitPoints, 100);

  SV::ModeId = 1;
  game.OnHealthSyringe_Pick();
  EXPECT_EQ(d.calls["OnSyringePicked"], 1);
}

TEST_F(MissionConventions, ATutorialThatIsNotRunningLeavesTheSyringeToTheController) {
  drill(0);  // placed, never started
  GameManager& game = *world->findObjectOfType<GameManager>();
  auto& player = *registry->Player->getComponent<kit::FirstPersonPlayer>();
  eng::Preferences::get().setInt(SV::PlayerHealthSyringes, 1);
  player.hitPoints = 50;
  game.OnHealthSyringe_Use();
  runFor(3.2f);
  EXPECT_EQ(player.hitPoints, 100);
}

TEST_F(MissionConventions, CompletionShowsTheCompletePanelAfterItsDelay) {
  DrillLevel& d = drill(1);
  eng::Preferences::get().setInt(SV::LevelsPrefs, 2);
  start(d);
  d.OnComplete();
  EXPECT_EQ(hud->LevelCompleteTxt->text, "DRILL DONE");
  runFor(0.9f);
  EXPECT_FALSE(hud->LevelCompletePanel->activeSelf());
  runFor(0.2f);
  EXPECT_TRUE(hud->LevelCompletePanel->activeSelf());
  EXPECT_EQ(eng::Preferences::get().getInt(SV::LevelsPrefs), 3);
}

// A mission places its end cutscene from the Cutscene template; its end, cutscene mode over,
// completes the level.
TEST_F(MissionConventions, ACutscenePlacedFromTheTemplateEndsIntoItsBeat) {
  DrillLevel& d = drill(1);
  eng::GameObject* end =
      eng::SceneFiles::of(*world).instantiate(eng::TemplateRef{"Cutscene"}, &d.gameObject());
  ASSERT_NE(end, nullptr);
  d.LevelEndAnim = end;
  start(d);
  end->setActive(true);
  steps(1);
  EXPECT_EQ(eng::Camera::main(), end->findChild("CutsceneCamera")->getComponent<eng::Camera>());
  EXPECT_FALSE(registry->PlayerControls->activeSelf());
  runFor(5.9f);
  EXPECT_EQ(hud->LevelCompleteTxt->text, "");
  runFor(0.2f);
  EXPECT_FALSE(end->activeSelf());
  EXPECT_EQ(hud->LevelCompleteTxt->text, "DRILL DONE");
  EXPECT_EQ(eng::Camera::main(), registry->MainFPSCam.get());
}

}  // namespace
}  // namespace game_test
