/*
 * Supplies what the mission scripts share: the standard opening, the weapon hand-out, the dispatch
 * of game events to beats and the small helpers that beats are written with. A mission's
 * firstFrame must run cacheShared before it uses the HUD, registry or game manager helpers, and
 * cachePlayer before the weapon ones. Kills, explosions and dial-pad codes arrive with a slot
 * number, are looked up in that slot's table and become beat names, which are then run on this
 * script by name. Beats tied to a count run once per start.
 */
#include "missions/level_script.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "core/game_manager.h"
#include "core/reference_manager.h"
#include "hud/animated_dailog_level.h"
#include "hud/registry_hud.h"
#include "hud/ui_controller.h"
#include "missions/beat_call.h"
#include "missions/cam_far_controller.h"
#include "missions/dispatch_tables.h"
#include "missions/start_animation_control.h"
#include "platform/hud_indicators/hud_indicator_element.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/log.h"
#include "platform/runtime/require.h"
#include "platform/ui/button.h"
#include "state/static_variables.h"

ENGINE_REGISTER(LevelScript)

using SV = StaticVariables;

namespace {

// The weapon Level02's tutorial hands out; no later mission offers it.
constexpr int kTutorialWeapon = 1;
// The start weapon when the mission hands out none of its list.
constexpr int kFallbackWeapon = 3;
// A drone's dispatch comes this many seconds after its explosion.
constexpr float kDroneDispatchDelay = 2.5f;

}  // namespace

void LevelScript::bind(eng::Binder<LevelScript>& b) {
  // The references marked optional here are filled by cacheShared and cachePlayer, so the scene
  // may leave them empty.
  b.field("ReferenceManagerInstance", &LevelScript::ReferenceManagerInstance).optional();
  b.field("UIController", &LevelScript::uiController).optional();
  b.field("GameManager", &LevelScript::gameManager).optional();
  b.field("PlayerComponent", &LevelScript::PlayerComponent).optional();
  b.field("WeaponInventoryComp", &LevelScript::WeaponInventoryComp).optional();
  b.field("ObjectivesLabels", &LevelScript::ObjectivesLabels);
  b.field("PlayerStartPos", &LevelScript::PlayerStartPos);
  b.field("LevelComplete_Txt", &LevelScript::LevelComplete_Txt);
  b.field("Level_StartWeapon", &LevelScript::Level_StartWeapon);
  b.field("Player_Weapon_InventoryIndexs", &LevelScript::Player_Weapon_InventoryIndexs);
  b.method("GiveAllInventoryWeapons", &LevelScript::GiveAllInventoryWeapons);
}

ReferenceManager& LevelScript::registry() const {
  return *ReferenceManagerInstance;
}

UIController& LevelScript::hud() const {
  return *uiController;
}

// The dispatch memory is cleared before the mission's own firstFrame, so beats already run in an
// earlier start can run again.
void LevelScript::onFirstFrame() {
  setRunning();
  dispatchedBeats_.clear();
  syringeUseTaken_ = false;
  firstFrame();
}

// --- the opening ---

void LevelScript::standardStart(const LevelStart& start) {
  for (bool* guard : start.onceGuards) *guard = false;
  fallSafe(true);
  readStartWeapon();
  // The environment hook comes right after this so that it can already use the HUD and the
  // registry. readStartWeapon above needs neither, as it only reads the preferences.
  cacheShared();
  if (start.environment) start.environment();
  hud().SetSubObjectiveTxtsLabels(ObjectivesLabels);
  if (start.skipBeat) addSkipBeat(start.skipBeat);
  setSkipButton(start.skipButton);
  // The order from here is fixed: the inventory must be found before weapons are handed out, and
  // ownership must be settled before selectStartWeapon tests it.
  cachePlayer();
  GiveAllInventoryWeapons();
  selectStartWeapon();
  place(PlayerStartPos);
  if (start.stopRadars) gameManager->StopRadars();
  // A cutscene and the start objective exclude each other: with a cutscene, startObjective is not
  // shown, and a later beat has to set the first objective.
  if (eng::GameObject* cutscene = start.startCutscene.get()) {
    cutscene->setActive(true);
    fade();
    bars(true);
    crosshair(false);
  } else {
    fade();
    objective(start.startObjective);
  }
  if (start.switchGunSwap) switchGunSwap();
}

// The registry comes first because the HUD and the game manager are both obtained from it.
void LevelScript::cacheShared() {
  ReferenceManagerInstance = ReferenceManager::Instance;
  uiController = &registryHud(registry());
  gameManager = registry().gameManager;
}

void LevelScript::cachePlayer() {
  PlayerComponent = &eng::require<kit::FirstPersonPlayer>(*registry().Player);
  WeaponInventoryComp = registry().Player->getComponentInChildren<kit::WeaponInventory>(true);
}

void LevelScript::readStartWeapon() {
  Level_StartWeapon = eng::Preferences::get().getInt(SV::PreviousSelectedWeapon);
}

// Marks a listed weapon as owned when its stored preference, keyed by WeaponPrefs plus the
// position, is 1. Other values leave the slot as it was; this loop does not take ownership away.
void LevelScript::GiveAllInventoryWeapons() {
  kit::WeaponInventory& inventory = *WeaponInventoryComp;
  eng::PreferenceStore& store = eng::Preferences::get();
  std::vector<int> missing;
  for (int position : Player_Weapon_InventoryIndexs) {
    kit::WeaponSlot* slot = inventory.slotAt(position);
    if (!slot) {
      // Collected so that one message names all the bad positions, while the valid ones are still
      // handed out.
      missing.push_back(position);
      continue;
    }
    if (store.getInt(SV::WeaponPrefs + std::to_string(position)) == 1) {
      slot->owned = true;
      inventory.RecountWeapons();
    }
  }
  if (!missing.empty())
    eng::Log::error(
        fmt::format("{}.Player_Weapon_InventoryIndexs lists {}, which {}'s weaponOrder does not "
                    "hold (positions 0 to {}); they are left out: list positions of that order",
                    classInfo().name, fmt::join(missing, ", "), inventory.gameObject().path(),
                    inventory.weaponOrder.size() - 1),
        &gameObject());
  // Runs after the loop, so the tutorial's gun ends up unowned even if the list and the
  // preferences would grant it.
  if (kit::WeaponSlot* tutorial = inventory.slotAt(kTutorialWeapon)) {
    tutorial->owned = false;
    inventory.RecountWeapons();
  }
}

// Keeps the saved weapon if it is owned, otherwise takes the first owned one in list order. With 1
// saved, a list of 1, 4, 6 and only 6 owned, the loop passes over 1 and 4 and picks 6. If none is
// owned, 3 stands without an ownership test.
void LevelScript::selectStartWeapon() {
  const kit::WeaponInventory& inventory = *WeaponInventoryComp;
  const auto owned = [&](int position) {
    const kit::WeaponSlot* slot = inventory.slotAt(position);
    return slot && slot->owned;
  };
  if (!owned(Level_StartWeapon)) {
    Level_StartWeapon = kFallbackWeapon;
    for (int position : Player_Weapon_InventoryIndexs)
      if (owned(position)) {
        Level_StartWeapon = position;
        break;
      }
  }
  selectWeapon(Level_StartWeapon);
}

void LevelScript::selectWeapon(int position) {
  WeaponInventoryComp->startSequence(
      WeaponInventoryComp->BeginSelectWeapon(position, false, false));
}

// A beat may capture a bare this, as Level02's does, so the reference is tested before the beat is
// called.
void LevelScript::addSkipBeat(std::function<void()> beat) {
  eng::require<eng::Button>(*hud().SkipAnimBtn)
      .onClick.addListener([self = eng::Ref<LevelScript>(this), beat = std::move(beat)] {
        if (self) beat();
      });
}

// A CamFarController's event takes precedence; a cutscene without one must carry a
// StartAnimationControl.
void LevelScript::whenCutsceneEnds(eng::GameObject& cutscene, std::function<void()> beat) {
  eng::EventList* end = nullptr;
  if (auto* mode = cutscene.getComponent<CamFarController>())
    end = &mode->OnAnimComplete;
  else
    end = &eng::require<StartAnimationControl>(cutscene).OnAnimDisableFunc;
  end->addListener([self = eng::Ref<LevelScript>(this), beat = std::move(beat)] {
    if (self) beat();
  });
}

// Can only hide the button: in any other case it stays as it was. The testing mode reads the game
// manager, so cacheShared must have run.
void LevelScript::setSkipButton(SkipButton mode) {
  if (mode == SkipButton::Hidden ||
      (mode == SkipButton::HiddenUnlessTesting && !gameManager->isTesting))
    skipOff();
}

// --- the dispatches ---

void LevelScript::soldierKilled(int slot, int kills) {
  runKillDispatch(slot, kills);
}

// The counts are passed on as they stood at the explosion. If two drones go down 1 s apart, the
// dispatches 2.5 s later see 1 and then 2, not 2 both times.
void LevelScript::droneExploded(int slot, int kills, int drones) {
  startSequence(droneDispatchLater(slot, kills, drones));
}

eng::Routine LevelScript::droneDispatchLater(int slot, int kills, int drones) {
  co_await eng::waitSeconds(kDroneDispatchDelay);
  runDroneDispatch(slot, kills, drones);
}

void LevelScript::runKillDispatch(int slot, int kills) {
  runThresholdBeat(dispatchOfSlot(slot).soldiers, kills);
}

void LevelScript::runDroneDispatch(int slot, int kills, int drones) {
  const SlotDispatch& dispatch = dispatchOfSlot(slot);
  // The slot's table decides whether its drone thresholds are compared with the kill count or with
  // the drones alone.
  runThresholdBeat(dispatch.drones, dispatch.droneCount == DroneCount::Kills ? kills : drones);
}

// A threshold must be hit exactly; a count that jumps past it does not run the beat. For an entry
// at 2, a count of 1 does nothing, the first 2 runs the beat, and a repeated 2 finds the name
// already recorded. The count is tested first, so a beat is recorded only when it is due.
void LevelScript::runThresholdBeat(std::span<const ThresholdBeat> table, int count) {
  for (const ThresholdBeat& entry : table)
    if (entry.count == count && dispatchedBeats_.emplace(entry.beat).second) runBeat(entry.beat);
}

// An empty name means that the door has no beat in this slot. Repeats are not filtered here, which
// is why Level03 guards its door beat itself.
void LevelScript::dialPadAccepted(int slot, const DialPadDoor& door) {
  if (std::string_view beat = dialPadBeat(slot, door); !beat.empty()) runBeat(beat);
}

void LevelScript::syringePicked() {
  runBeat("OnSyringePicked");
}

// Only the tutorial's first injection is the tutorial's; later ones heal as anywhere else.
bool LevelScript::syringeUsed() {
  if (syringeUseTaken_) return false;
  // Set before the beat runs, so a call made from within the beat already gets false.
  syringeUseTaken_ = true;
  runBeat("OnSyringeUseBtnPressed_AfterTut");
  return true;
}

void LevelScript::injectionComplete() {
  runBeat("OnInjectAnimComplete");
}

bool LevelScript::runBeat(std::string_view beat) {
  // The leading :: picks the free function; the plain name would find this member instead.
  return ::runBeat(*this, beat);
}

// --- the beats' vocabulary ---

void LevelScript::fade() {
  hud().FadingBG->setActive(true);
}

void LevelScript::objective(std::string text, float delay) {
  hud().ShowObjectivePanel(std::move(text), delay);
}

void LevelScript::tick() {
  hud().UpdateObjectiveTicks();
}

void LevelScript::bars(bool on) {
  hud().SetCutSceneBorder(on);
}

void LevelScript::caption(std::string text) {
  AnimatedDailogLevel::Instance->TypeLine(std::move(text));
}

// Showing goes through the HUD, while hiding switches off the registry's crosshair object
// directly.
void LevelScript::crosshair(bool on) {
  if (on)
    hud().showCrosshair();
  else
    registry().PlayerCrosshair->setActive(false);
}

void LevelScript::marker(eng::GameObject& object, bool on) {
  eng::require<hud::HudIndicatorElement>(object).setEnabled(on);
}

void LevelScript::skipOff() {
  hud().SkipAnimBtn->setActive(false);
}

void LevelScript::switchGunSwap() {
  hud().enableWeaponSwitch();
}

void LevelScript::place(eng::Ref<eng::GameObject> spot) {
  gameManager->SetPlayerPosition(spot);
}

void LevelScript::turn(eng::Ref<eng::GameObject> spot) {
  gameManager->SetPlayerRot(spot);
}

// The flag is static and outlives the script, so an opening sets it afresh instead of relying on
// its last value.
void LevelScript::fallSafe(bool on) {
  SV::noFallDamage = on;
}

void LevelScript::complete(float delay) {
  hud().ShowLevelCompletePanel(LevelComplete_Txt, delay);
}

// Tests and sets in one call: true the first time, then false until the flag is cleared, as
// standardStart does for the guards listed in onceGuards.
bool LevelScript::firstTime(bool& guard) {
  if (guard) return false;
  guard = true;
  return true;
}
