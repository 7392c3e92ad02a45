/*
 * Runs the gameplay HUD: objective, pause and end panels, player controls, counters and the way
 * out of the scene. The first frame takes the player's objects from the registry and fills the
 * texts from the store and StaticVariables; later calls come from missions, buttons and gameplay.
 * Objective and end panels get their text at once and open after a delay. The outcome in outcome_
 * is shared by all of this: once it is settled, SetPlayerControls, showCrosshair and
 * Resume_Pressed no longer bring the player's HUD back.
 */
#include "hud/ui_controller.h"

#include <fmt/format.h>

#include "ads/ads_controller.h"
#include "core/reference_manager.h"
#include "core/story_level_names.h"
#include "platform/audio/audio_source.h"
#include "platform/device/device.h"
#include "platform/hud_indicators/hud_indicator_canvas.h"
#include "platform/kit/enemies/enemy_ai.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/log.h"
#include "platform/runtime/require.h"
#include "platform/runtime/scenes.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "shared/loading.h"
#include "shared/sound_controller.h"
#include "shared/store_address.h"
#include "state/clamped_index.h"
#include "state/game_modes.h"
#include "state/progress_rules.h"
#include "state/static_variables.h"
#include "state/stored_progress.h"

ENGINE_REGISTER(UIController)

using SV = StaticVariables;

namespace {

// The grenade weapon's position in the kit's ordered weapon list.
constexpr int kGrenadeWeapon = 8;
const std::string kMainMenuScene = "MainMenu";

bool storyMode() {
  return isStoryMode(SV::ModeId);
}
bool careerMode() {
  return isCareerMode(SV::ModeId);
}
eng::PreferenceStore& store() {
  return eng::Preferences::get();
}

}  // namespace

void UIController::bind(eng::Binder<UIController>& b) {
  // The optional fields are the ones onFirstFrame fills from the running ReferenceManager, so the
  // scene data may leave them out.
  b.field("ReferenceManagerInstance", &UIController::ReferenceManagerInstance).optional();
  b.field("Player", &UIController::Player).optional();
  b.field("PlayerControls", &UIController::PlayerControls).optional();
  b.field("PlayerCrosshair", &UIController::PlayerCrosshair).optional();
  b.field("PlayerHUDIndicator", &UIController::PlayerHUDIndicator).optional();
  b.field("ClickAudioSource", &UIController::ClickAudioSource);
  b.field("EventListener", &UIController::EventListener);
  b.field("CutSceneBorder", &UIController::CutSceneBorder);
  b.field("CutSceneTxt", &UIController::CutSceneTxt);
  b.field("SkipAnimBtn", &UIController::SkipAnimBtn);
  b.field("HealingPlayerUI", &UIController::HealingPlayerUI);
  b.field("AlreadyFullyHealedInst", &UIController::AlreadyFullyHealedInst);
  b.field("SniperZoomScope", &UIController::SniperZoomScope);
  b.field("FadingBG", &UIController::FadingBG);
  b.field("SubObjs_FadingBG", &UIController::SubObjs_FadingBG);
  b.field("Loading", &UIController::loading);
  b.field("PausePanel", &UIController::PausePanel);
  b.field("PausePanel_LeveltitleTxt", &UIController::PausePanel_LeveltitleTxt);
  b.field("FailPanel_LeveltitleTxt", &UIController::FailPanel_LeveltitleTxt);
  b.field("LevelCompPanel_LeveltitleTxt", &UIController::LevelCompPanel_LeveltitleTxt);
  b.field("ObjectivePanel", &UIController::ObjectivePanel);
  b.field("ObjectiveTxt", &UIController::ObjectiveTxt);
  b.field("SubObjectivePanel", &UIController::SubObjectivePanel);
  b.field("ObjectivesToggles", &UIController::ObjectivesToggles);
  b.field("SubObjLabels_Txts", &UIController::SubObjLabels_Txts);
  b.field("toggleCounter", &UIController::toggleCounter);
  b.field("LevelCompletePanel", &UIController::LevelCompletePanel);
  b.field("LevelCompleteTxt", &UIController::LevelCompleteTxt);
  b.field("LevelFailPanel", &UIController::LevelFailPanel);
  b.field("LevelFailTxt", &UIController::LevelFailTxt);
  b.field("RateUsPanel", &UIController::RateUsPanel);
  b.field("RateUSlink", &UIController::RateUSlink);
  b.field("StoreAddress", &UIController::StoreAddress);
  b.field("AutoFire_Btn", &UIController::AutoFire_Btn);
  b.field("GrenadePickedInst", &UIController::GrenadePickedInst);
  b.field("GrenadeCountTxt", &UIController::GrenadeCountTxt);
  b.field("SwitchGun_InactiveBtn", &UIController::SwitchGun_InactiveBtn);
  b.field("SwitchGun_ActiveBtn", &UIController::SwitchGun_ActiveBtn);
  b.field("HealthSyringe_InactiveBtn", &UIController::HealthSyringe_InactiveBtn);
  b.field("HealthSyringe_ActiveBtn", &UIController::HealthSyringe_ActiveBtn);
  b.field("SyringesCount_Txt", &UIController::SyringesCount_Txt);
  b.field("totalSyringes", &UIController::totalSyringes);
  b.field("HealthSyringePickUp_Indicator", &UIController::HealthSyringePickUp_Indicator);
  b.field("UseSyringeInstPanel", &UIController::UseSyringeInstPanel);
  b.field("AmmoPicked_InstPanel", &UIController::AmmoPicked_InstPanel);
  b.field("EnemyKillCounterPanel", &UIController::EnemyKillCounterPanel);
  b.field("TotalEnemies_Txt", &UIController::TotalEnemies_Txt);
  b.field("EnemiesKilled_Txt", &UIController::EnemiesKilled_Txt);
  b.field("MiniMapRadar", &UIController::MiniMapRadar);
  b.field("CurrentUnlockedLevel", &UIController::CurrentUnlockedLevel);
  b.method("ShowObjectivePanel", &UIController::ShowObjectivePanel);
  b.method("ShowObjPanel", &UIController::ShowObjPanel);
  b.method("ObjectivePanel_OkayPressed", &UIController::ObjectivePanel_OkayPressed);
  b.method("EnablePlayerControl", &UIController::EnablePlayerControl);
  b.method("SetSubObjectiveTxtsLabels", &UIController::SetSubObjectiveTxtsLabels);
  b.method("UpdateObjectiveTicks", &UIController::UpdateObjectiveTicks);
  b.method("ShowLevelCompletePanel", &UIController::ShowLevelCompletePanel);
  b.method("ShowCompletePanel", &UIController::ShowCompletePanel);
  b.method("UnlockNextLevelStory", &UIController::UnlockNextLevelStory);
  b.method("UnlockNextLevelCareer", &UIController::UnlockNextLevelCareer);
  b.method("ShowLevelFailPanel", &UIController::ShowLevelFailPanel);
  b.method("ShowFailPanel", &UIController::ShowFailPanel);
  b.method("missionOutcome", &UIController::missionOutcome);
  b.method("Pause_Pressed", &UIController::Pause_Pressed);
  b.method("Resume_Pressed", &UIController::Resume_Pressed);
  b.method("Restart", &UIController::Restart);
  b.method("Continue", &UIController::Continue);
  b.method("MainMenu", &UIController::MainMenu);
  b.method("RateUs_OkayPressed", &UIController::RateUs_OkayPressed);
  b.method("RateUS_LaterPressed", &UIController::RateUS_LaterPressed);
  b.method("GameAdBtn_Pressed", &UIController::GameAdBtn_Pressed);
  b.method("ShowInterstitialAd", &UIController::ShowInterstitialAd);
  b.method("SetPlayerControls", &UIController::SetPlayerControls);
  b.method("SetPlayerandControls", &UIController::SetPlayerandControls);
  b.method("SetCutSceneBorder", &UIController::SetCutSceneBorder);
  b.method("UpdateGrenadeCountTxt", &UIController::UpdateGrenadeCountTxt);
  b.method("Update_Display_HealthSyringes", &UIController::Update_Display_HealthSyringes);
  b.method("UpdateEnemiesKillCounter", &UIController::UpdateEnemiesKillCounter);
  b.method("PlayClickSound", &UIController::PlayClickSound);
}

// Pads one-digit numbers with a zero: 7 gives "07", 12 gives "12" and 100 stays "100". It expects
// 0 or more, as a minus sign would end up behind the zero.
std::string UIController::ToDualDigit(int i) {
  return i > 9 ? std::to_string(i) : "0" + std::to_string(i);
}

// Relies on the reference set in onFirstFrame, so whatever reaches the registry, such as the music
// switch of the pause and end panels, has to run after that.
ReferenceManager& UIController::registry() const {
  return *ReferenceManagerInstance;
}

void UIController::onFirstFrame() {
  // Comes first, because registry() and the steps below read it.
  ReferenceManagerInstance = ReferenceManager::Instance;
  ReferenceManager& r = registry();
  Player = r.Player;
  PlayerControls = r.PlayerControls;
  PlayerCrosshair = r.PlayerCrosshair;
  PlayerHUDIndicator = r.PlayerHUDIndicator;
  toggleCounter = 0;
  // This also loads SV::TotalGrenades from the store, so it has to run before the grenade weapon
  // is given that count.
  UpdateGrenadeCountTxt();
  giveGrenadesToGrenadeWeapon();
  writeLevelTitles();
  Update_Display_HealthSyringes();
}

// Copies the grenade count into the kit's grenade slot as its ammo. A missing inventory and a
// missing slot end in the same logged error, and the rest of the first frame still runs.
void UIController::giveGrenadesToGrenadeWeapon() {
  const eng::GameObject& weaponsRoot = *registry().WeaponsRoot;
  const auto* inventory = weaponsRoot.getComponent<kit::WeaponInventory>();
  kit::WeaponSlot* grenades = inventory ? inventory->slotAt(kGrenadeWeapon) : nullptr;
  if (!grenades) {
    eng::Log::error(
        fmt::format("{} has no WeaponInventory with a grenade weapon at position {} of its "
                    "weaponOrder, so the {} stored grenades go nowhere; the player needs the kit's "
                    "weapons (kit/Weapons.json)",
                    weaponsRoot.path(), kGrenadeWeapon, SV::TotalGrenades),
        &gameObject());
    return;
  }
  grenades->ammo = SV::TotalGrenades;
}

// Builds one title for the pause, fail and complete panels. Level ids count from 0, so id 4 gives
// "LEVEL  05"; story mode adds a colon and the level's name. The name's index is clamped, so an id
// past the end of the list still gets a name, while an empty list makes at() throw.
void UIController::writeLevelTitles() {
  std::string title = "LEVEL  " + ToDualDigit(SV::LevelID + 1);
  if (storyMode()) {
    const std::vector<std::string>& names = registry().levelCompletePanel->storyLevelNames();
    title += ": " + names.at(clampedIndex(SV::LevelID, names.size()));
  }
  PausePanel_LeveltitleTxt->text = title;
  FailPanel_LeveltitleTxt->text = title;
  LevelCompPanel_LeveltitleTxt->text = title;
}

void UIController::PlayClickSound() {
  if (SV::SFX_On) ClickAudioSource->Play();
}

// --- objectives ---

void UIController::ShowObjectivePanel(std::string objectiveInst, float delay) {
  // The text changes now but the panel opens after the delay, so of two requests made before it
  // opens the later text is the one shown.
  ObjectiveTxt->text = std::move(objectiveInst);
  invoke(&UIController::ShowObjPanel, delay);
}

void UIController::ShowObjPanel() {
  SetPlayerControls(false);
  ObjectivePanel->setActive(true);
}

// Gives back the controls that ShowObjPanel took away. If the mission has been decided in the
// meantime, SetPlayerControls ignores the request and they stay off.
void UIController::ObjectivePanel_OkayPressed() {
  PlayClickSound();
  ObjectivePanel->setActive(false);
  SetPlayerControls(true);
}

// Acts as a full press of the okay button, so it also plays the click and closes the objective
// panel.
void UIController::EnablePlayerControl() {
  ObjectivePanel_OkayPressed();
}

// Fills the lines in order and stops at the first one without a label. Labels beyond the last line
// are dropped without a message.
void UIController::SetSubObjectiveTxtsLabels(std::vector<std::string> levelLabels) {
  for (size_t i = 0; i < SubObjLabels_Txts.size(); ++i) {
    if (i >= levelLabels.size()) {
      eng::Log::error(
          fmt::format("UIController.SetSubObjectiveTxtsLabels got {} label{} for the {} "
                      "lines of SubObjLabels_Txts; lines {} to {} keep their text; "
                      "give one label per line",
                      levelLabels.size(), levelLabels.size() == 1 ? "" : "s",
                      SubObjLabels_Txts.size(), i + 1, SubObjLabels_Txts.size()),
          &gameObject());
      return;
    }
    SubObjLabels_Txts[i]->text = levelLabels[i];
  }
}

// toggleCounter is the index of the next box, so boxes are ticked in list order, whichever
// objective was met. It is also a bound field that data can set, so both ends of its range are
// checked before it is used as an index.
void UIController::UpdateObjectiveTicks() {
  const int boxes = static_cast<int>(ObjectivesToggles.size());
  if (toggleCounter < 0 || toggleCounter >= boxes) {
    eng::Log::warning(fmt::format("UpdateObjectiveTicks was called for tick box {} but the "
                                  "checklist has {}; the call is ignored (a mission ticks each "
                                  "objective once)",
                                  toggleCounter + 1, boxes),
                      &gameObject());
    return;
  }
  ObjectivesToggles[toggleCounter]->isOn = true;
  ++toggleCounter;
}

// --- player controls ---

void UIController::setMissionPanel(bool state) {
  // Story mode has the checklist and career mode the kill counter; in a mode that is neither, no
  // panel is switched.
  if (storyMode())
    SubObjectivePanel->setActive(state);
  else if (careerMode())
    EnemyKillCounterPanel->setActive(state);
}

// Switches only the canvas component and leaves its object active, unlike the crosshair, whose
// whole object is switched.
void UIController::setHudIndicatorShown(bool shown) {
  eng::require<hud::HudIndicatorCanvas>(*PlayerHUDIndicator).setEnabled(shown);
}

bool UIController::missionOver() const {
  return outcome_ != MissionOutcome::Undecided;
}

void UIController::SetPlayerControls(bool state) {
  // Once the mission is decided, controls can still be taken away but not given back, so a late
  // press on the objective panel does not return the player to play.
  if (state && missionOver()) return;
  setMissionPanel(state);
  PlayerControls->setActive(state);
  PlayerCrosshair->setActive(state);
  setHudIndicatorShown(state);
  // Done for both states, so a pain effect that is visible at the moment of the switch does not
  // stay on the screen. The player's kit may have no such object.
  if (eng::GameObject* painFade = eng::require<kit::FirstPersonPlayer>(*Player).painFade.get())
    painFade->setActive(false);
}

// Unlike SetPlayerControls, this switches the player object as well and does not look at the
// outcome, so the caller decides whether the player may come back.
void UIController::SetPlayerandControls(bool state) {
  setMissionPanel(state);
  PlayerControls->setActive(state);
  Player->setActive(state);
  setHudIndicatorShown(state);
  PlayerCrosshair->setActive(state);
}

void UIController::showCrosshair() {
  if (!missionOver()) PlayerCrosshair->setActive(true);
}

void UIController::SetCutSceneBorder(bool state) {
  CutSceneBorder->setActive(state);
}

// --- pause ---

void UIController::reshowSubObjectives() {
  // Switched off first so that a checklist already on the screen is activated anew. Outside story
  // mode it just ends up hidden.
  SubObjectivePanel->setActive(false);
  if (storyMode()) SubObjectivePanel->setActive(true);
}

void UIController::Pause_Pressed() {
  PlayClickSound();
  // Stops scaled time, so delayed calls, such as an end panel waiting to open, stand still until
  // Resume_Pressed sets the scale back to 1.
  world().time.timeScale = 0;
  setHudIndicatorShown(false);
  PlayerCrosshair->setActive(false);
  reshowSubObjectives();
  PausePanel->setActive(true);
  // The menu music plays only while a panel is up.
  setMusicMuted(false);
}

void UIController::Resume_Pressed() {
  PlayClickSound();
  world().time.timeScale = 1;
  PausePanel->setActive(false);
  // The game can be paused after the mission was decided but before the end panel opens; the
  // indicator and the crosshair then have to stay hidden.
  if (!missionOver()) {
    setHudIndicatorShown(true);
    PlayerCrosshair->setActive(true);
  }
  setMusicMuted(true);
}

// --- the end of the mission ---

bool UIController::settleOutcome(MissionOutcome outcome) {
  // The result tells whether the given outcome is the one that now stands. The callers stop on
  // false, so a mission that has failed cannot be completed later, nor the other way round.
  outcome_ = settledOutcome(outcome_, outcome);
  return outcome_ == outcome;
}

void UIController::ShowLevelCompletePanel(std::string levelCompleteInst, float delay) {
  if (!settleOutcome(MissionOutcome::Completed)) {
    eng::Log::info("the mission has already failed: its completion is ignored", &gameObject());
    return;
  }
  SetPlayerControls(false);
  // SetPlayerControls(false) has just hidden the checklist in story mode, so this has to come
  // after that call.
  if (storyMode()) SubObjectivePanel->setActive(true);
  LevelCompleteTxt->text = std::move(levelCompleteInst);
  invoke(&UIController::ShowCompletePanel, delay);
}

void UIController::ShowCompletePanel() {
  // The unlock is stored before the panel is activated, because the panel reads the stored
  // progress on its first frame. Any mode other than career counts as story here.
  if (careerMode())
    UnlockNextLevelCareer();
  else
    UnlockNextLevelStory();
  if (completionAsksForRating(SV::LevelID)) RateUsPanel->setActive(true);
  setMusicMuted(false);
  LevelCompletePanel->setActive(true);
}

// Compares the progress before and after this level and writes only what differs. The last-level
// flag is only ever set here, never cleared.
void UIController::UnlockNextLevelStory() {
  const StoryProgress before = storedStoryProgress();
  CurrentUnlockedLevel = before.unlocked;
  const StoryProgress after = storyProgressAfter(before, SV::LevelID);
  if (after.unlocked != before.unlocked) {
    store().setInt(SV::LevelsPrefs, after.unlocked);
    CurrentUnlockedLevel = store().getInt(SV::LevelsPrefs);
  }
  if (after.lastLevelPlayed && !before.lastLevelPlayed)
    store().setInt(SV::isLastLevelPlayedPrefs, 1);
}

// Career progress has a key of its own, so it does not move the story's. After a write the field
// is read back from the store and shows what is really kept there.
void UIController::UnlockNextLevelCareer() {
  const int unlocked = store().getInt(SV::LevelsPrefsCampaign);
  CurrentUnlockedLevel = unlocked;
  const int after = careerUnlockedAfter(unlocked, SV::LevelID);
  if (after != unlocked) {
    store().setInt(SV::LevelsPrefsCampaign, after);
    CurrentUnlockedLevel = store().getInt(SV::LevelsPrefsCampaign);
  }
}

void UIController::ShowLevelFailPanel(std::string levelFailInst, float delay) {
  if (!settleOutcome(MissionOutcome::Failed)) {
    eng::Log::info("the mission is already complete: its failure is ignored", &gameObject());
    return;
  }
  // Failure does not go through SetPlayerControls as completion does: the indicator and the
  // crosshair are hidden, and the controls object keeps its state.
  setHudIndicatorShown(false);
  PlayerCrosshair->setActive(false);
  reshowSubObjectives();
  LevelFailTxt->text = std::move(levelFailInst);
  invoke(&UIController::ShowFailPanel, delay);
}

void UIController::ShowFailPanel() {
  setMusicMuted(false);
  LevelFailPanel->setActive(true);
  // No enemy keeps firing behind the panel.
  std::vector<eng::Ref<eng::GameObject>> enemies;
  // The objects are gathered before the first one is switched off, since deactivating them inside
  // this loop could change the set being walked.
  for (eng::Component* enemy : world().findObjectsOfType(kit::EnemyAI::staticClass()))
    enemies.emplace_back(&enemy->gameObject());
  // Switching one enemy off can run code that removes another, so each reference is checked again
  // when its turn comes.
  for (const eng::Ref<eng::GameObject>& enemy : enemies)
    if (eng::GameObject* object = enemy.get()) object->setActive(false);
}

// --- leaving the scene ---

void UIController::leaveFor(const std::string& scene) {
  PlayClickSound();
  // Set before the loading object is activated, so that whatever runs on its activation finds the
  // scene to load.
  loading->SceneName = scene;
  loading->gameObject().setActive(true);
  ShowInterstitialAd();
}

void UIController::setMusicMuted(bool muted) {
  registry().soundController->TurnMusic_MuteState(muted);
}

// Loads the running scene again by its name. The music is muted because play follows, whereas
// Continue and MainMenu unmute it for the menu.
void UIController::Restart() {
  setMusicMuted(true);
  leaveFor(world().scenes().activeScene());
}

void UIController::Continue() {
  setMusicMuted(false);
  // This flag is the only difference from MainMenu. It is static, so it outlasts the scene change.
  SV::CameFromGamePlay = true;
  leaveFor(kMainMenuScene);
}

void UIController::MainMenu() {
  setMusicMuted(false);
  leaveFor(kMainMenuScene);
}

// An interstitial of the mediation SDK when one is ready, else one of the second ad network; a
// gameplay scene loaded without the menu has no advertising controller, and asks for nothing.
void UIController::ShowInterstitialAd() {
  if (AdsController* ads = AdsController::Instance.get()) ads->ShowInterstitialWithFallback();
}

// --- rate us and promotion ---

void UIController::RateUs_OkayPressed() {
  PlayClickSound();
  eng::Device::OpenURL(storeDetailsAddress(StoreAddress, RateUSlink));
  RateUsPanel->setActive(false);
}

void UIController::RateUS_LaterPressed() {
  PlayClickSound();
  RateUsPanel->setActive(false);
}

void UIController::GameAdBtn_Pressed(const std::string& game_link) {
  PlayClickSound();
  eng::Device::OpenURL(game_link);
}

// --- counters ---

void UIController::UpdateGrenadeCountTxt() {
  // The store holds the real count and the static is a copy refreshed on each call, so a picked-up
  // grenade has to be stored before showGrenadePicked is called.
  SV::TotalGrenades = store().getInt(SV::GrenadesPrefs);
  GrenadeCountTxt->text = ToDualDigit(SV::TotalGrenades);
}

// Keeps exactly one of the two buttons on: the active one from 1 syringe up, the inactive one at 0
// or less.
void UIController::Update_Display_HealthSyringes() {
  totalSyringes = store().getInt(SV::PlayerHealthSyringes);
  SyringesCount_Txt->text = ToDualDigit(totalSyringes);
  const bool usable = totalSyringes > 0;
  HealthSyringe_ActiveBtn->setActive(usable);
  HealthSyringe_InactiveBtn->setActive(!usable);
}

void UIController::UpdateEnemiesKillCounter() {
  // Hidden and shown again, so its appearance restarts.
  EnemyKillCounterPanel->setActive(false);
  // Both numbers change while the panel is off, so it reappears with the new count.
  TotalEnemies_Txt->text = ToDualDigit(SV::TotalEnemies);
  EnemiesKilled_Txt->text = ToDualDigit(SV::EnemiesKilled);
  EnemyKillCounterPanel->setActive(true);
}

// --- what the gameplay spine asks for ---

void UIController::hideMiniMapRadar() {
  MiniMapRadar->setActive(false);
}

void UIController::hideKillCounter() {
  EnemyKillCounterPanel->setActive(false);
}

void UIController::playFade() {
  FadingBG->setActive(true);
}

// Refreshes the count on the HUD only; the grenade weapon's ammo, set on the first frame, is not
// touched here.
void UIController::showGrenadePicked() {
  GrenadePickedInst->setActive(true);
  UpdateGrenadeCountTxt();
}

// The refresh also swaps the buttons, so going from 0 syringes to 1 makes the syringe usable at
// once.
void UIController::showSyringePicked() {
  HealthSyringePickUp_Indicator->setActive(true);
  Update_Display_HealthSyringes();
}

void UIController::showAlreadyFullyHealed() {
  // Off and on again, so the message restarts.
  AlreadyFullyHealedInst->setActive(false);
  AlreadyFullyHealedInst->setActive(true);
}

void UIController::showInjection() {
  FadingBG->setActive(true);
  CutSceneBorder->setActive(true);
  HealingPlayerUI->setActive(true);
}

// Ends the injection with a fade and takes the border away, but leaves HealingPlayerUI on;
// hideInjection is the call that switches that off, and it plays no fade.
void UIController::endInjection() {
  FadingBG->setActive(true);
  CutSceneBorder->setActive(false);
}

void UIController::hideInjection() {
  CutSceneBorder->setActive(false);
  HealingPlayerUI->setActive(false);
}

// Works in one direction: this class has no call that swaps the two buttons back.
void UIController::enableWeaponSwitch() {
  SwitchGun_InactiveBtn->setActive(false);
  SwitchGun_ActiveBtn->setActive(true);
}
