/*
 * Sets up the level, environment and fog when a scene starts, then serves calls that move the
 * player, end the mission on death, and handle pickups and syringe injections. onCreate takes the
 * scene objects from the ReferenceManager, and onFirstFrame caches the player and weapon
 * components that later calls use. Display requests go through HudRequests, while the level, mode
 * and held weapon are shared through StaticVariables. An injection spans several calls:
 * OnHealthSyringe_Use starts the cutscene, and its completion event leads through endInjection to
 * the mission script or to OnInjectAnimComplete. Both kinds of death settle the outcome as failed
 * before they touch the HUD or the player.
 */
#include "core/game_manager.h"

#include <cmath>

#include "core/hud_requests.h"
#include "core/mission_routes.h"
#include "core/mission_script.h"
#include "core/reference_manager.h"
#include "core/stored_settings.h"
#include "core/weapon_numbers.h"
#include "platform/anim/animator.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/player/look_controller.h"
#include "platform/kit/player/player_body_model.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/preferences.h"
#include "platform/render/render_settings.h"
#include "platform/runtime/event_list.h"
#include "platform/runtime/log.h"
#include "platform/runtime/require.h"
#include "shared/sound_controller.h"
#include "state/clamped_index.h"
#include "state/game_modes.h"
#include "state/static_variables.h"
#include "state/stored_counts.h"

ENGINE_REGISTER(GameManager)

// Right after the registry, and after the sound settings have found the music (their first frame
// comes before this one's).
static constexpr int kGameManagerOrder = -50;
// Hit points at which a syringe is refused, and the level a completed injection heals up to.
static constexpr float kFullHealth = 100;
// Position 0 of the kit's ordered weapon list: empty hands, during the injection.
static constexpr int kUnarmedWeapon = 0;

// The optional fields are the ones onCreate and onFirstFrame fill in themselves, so a scene may
// leave them empty. The strings are the names under which fields and methods are bound, so
// renaming a C++ member must not change its string.
void GameManager::bind(eng::Binder<GameManager>& b) {
  b.executionOrder(kGameManagerOrder);
  b.field("ReferenceManagerInstance", &GameManager::ReferenceManagerInstance).optional();
  b.field("isTesting", &GameManager::isTesting);
  b.field("Testing_LevelID", &GameManager::Testing_LevelID);
  b.field("Testing_ModeID", &GameManager::Testing_ModeID);
  b.field("Levels", &GameManager::Levels);
  b.field("Player", &GameManager::Player).optional();
  b.field("FPSCamera", &GameManager::FPSCamera).optional();
  b.field("WeaponsRoot", &GameManager::WeaponsRoot).optional();
  b.field("PlayerControls", &GameManager::PlayerControls).optional();
  b.field("PlayerCrosshair", &GameManager::PlayerCrosshair).optional();
  b.field("fogStartDistance_FPS", &GameManager::fogStartDistance_FPS);
  b.field("fogEndDistance_FPS", &GameManager::fogEndDistance_FPS);
  b.field("fogStartDistance_Cutscene", &GameManager::fogStartDistance_Cutscene);
  b.field("fogEndDistance_Cutscene", &GameManager::fogEndDistance_Cutscene);
  b.field("HeadShot_BulletForce", &GameManager::HeadShot_BulletForce);
  b.field("Normal_BulletForce", &GameManager::Normal_BulletForce);
  b.field("PlayerDeadBody_RB", &GameManager::PlayerDeadBody_RB);
  b.field("ForceOnBody", &GameManager::ForceOnBody);
  b.field("showfailPanelAfter", &GameManager::showfailPanelAfter);
  b.field("FailInstStr", &GameManager::FailInstStr);
  b.field("FailInstStr_OnDie", &GameManager::FailInstStr_OnDie);
  b.field("showfailPanelAfter_OnSimpleDie", &GameManager::showfailPanelAfter_OnSimpleDie);
  b.field("Radars", &GameManager::Radars);
  b.field("grenadesToAdd", &GameManager::grenadesToAdd);
  b.field("weapon_3_AmmoPickAmount", &GameManager::weapon_3_AmmoPickAmount);
  b.field("weapon_4_AmmoPickAmount", &GameManager::weapon_4_AmmoPickAmount);
  b.field("weapon_5_AmmoPickAmount", &GameManager::weapon_5_AmmoPickAmount);
  b.field("weapon_6_AmmoPickAmount", &GameManager::weapon_6_AmmoPickAmount);
  b.field("weapon_7_AmmoPickAmount", &GameManager::weapon_7_AmmoPickAmount);
  b.field("PlayerComponent", &GameManager::PlayerComponent).optional();
  b.field("WeaponInventoryComp", &GameManager::WeaponInventoryComp).optional();
  b.method("DisplayVisibleBody", &GameManager::DisplayVisibleBody);
  b.method("ActivateFading", &GameManager::ActivateFading);
  b.method("SetTimeScaleTo", &GameManager::SetTimeScaleTo);
  b.method("SetPlayerPosition", &GameManager::SetPlayerPosition);
  b.method("SetPlayerRot", &GameManager::SetPlayerRot);
  b.method("SetFogTo_FPS", &GameManager::SetFogTo_FPS);
  b.method("SetFogTo_CutScene", &GameManager::SetFogTo_CutScene);
  b.method("SetObjectDelayed", &GameManager::SetObjectDelayed);
  b.method("DisableAfter", &GameManager::DisableAfter);
  b.method("DiePlayerOnMines", &GameManager::DiePlayerOnMines);
  b.method("ShowLevelFailPanel", &GameManager::ShowLevelFailPanel);
  b.method("ShowLevelFailPanel_OnSimpleDie", &GameManager::ShowLevelFailPanel_OnSimpleDie);
  b.method("OnGrenadePick", &GameManager::OnGrenadePick);
  b.method("OnHealthSyringe_Pick", &GameManager::OnHealthSyringe_Pick);
  b.method("OnHealthSyringe_Use", &GameManager::OnHealthSyringe_Use);
  b.method("OnInjectAnimComplete", &GameManager::OnInjectAnimComplete);
  b.method("StartRadars", &GameManager::StartRadars);
  b.method("StopRadars", &GameManager::StopRadars);
  b.method("OnGunPickUp", &GameManager::OnGunPickUp);
  b.method("ammoPickAmount", &GameManager::ammoPickAmount);
}

// Usable only once onCreate has copied the registry's Instance; the reference is followed without
// a check.
ReferenceManager& GameManager::registry() const {
  return *ReferenceManagerInstance;
}

HudRequests& GameManager::hud() const {
  return *registry().uiController;
}

// Before the first frame has cached PlayerComponent, the component is looked up on the Player
// object, so callers that come early still get it.
kit::FirstPersonPlayer& GameManager::player() const {
  return PlayerComponent ? *PlayerComponent : eng::require<kit::FirstPersonPlayer>(*Player);
}

// Relies on the registry's onCreate having run, which its order of -100 against -50 here ensures:
// Instance is set by then, and the StaticVariables::Reset it calls comes before the test ids are
// written below.
void GameManager::onCreate() {
  // A scene left from the pause panel was left at time scale 0; play starts at 1.
  world().time.timeScale = 1;
  ReferenceManagerInstance = ReferenceManager::Instance;
  ReferenceManager& r = registry();
  Player = r.Player;
  FPSCamera = r.FPSCamera;
  WeaponsRoot = r.WeaponsRoot;
  PlayerControls = r.PlayerControls;
  PlayerCrosshair = r.PlayerCrosshair;
  // Must come before the career check below, which reads ModeId. The level number is one-based in
  // the scene and zero-based in the run state: Testing_LevelID 1 becomes LevelID 0, the first
  // child of Levels.
  if (isTesting) {
    StaticVariables::LevelID = Testing_LevelID - 1;
    StaticVariables::ModeId = Testing_ModeID;
  }
  SetFogTo_FPS();
  r.SewerTunnel->setActive(false);
  if (isCareerMode(StaticVariables::ModeId)) {
    r.Env_Chapter_1->setActive(false);
    r.Env_Chapter_2->setActive(true);
    eng::Preferences::get().setInt(StaticVariables::PreviousSelectedWeapon, 3);
  }
}

// Work that needs the other behaviours to be set up waits until here. Only story mode activates a
// child of Levels; without children the step is skipped, since there would be no index to clamp
// to.
void GameManager::onFirstFrame() {
  ReferenceManager& r = registry();
  if (isStoryMode(StaticVariables::ModeId) && Levels->childCount() > 0)
    Levels->child(clampedIndex(StaticVariables::LevelID, Levels->childCount()))->setActive(true);
  r.soundController->SetAudio();
  r.settingsController->SetAllInStartFromPrefs();
  PlayerComponent = &eng::require<kit::FirstPersonPlayer>(*Player);
  WeaponInventoryComp = Player->getComponentInChildren<kit::WeaponInventory>(true);
  r.soundController->TurnMusic_MuteState(true);
  invoke(&GameManager::DisplayVisibleBody, 1);
  hud().hideMiniMapRadar();
  hud().hideKillCounter();
}

// Invoked one second after the first frame. It also hides the mini-map radar a second time, so a
// radar shown within that second disappears again.
void GameManager::DisplayVisibleBody() {
  ReferenceManager& r = registry();
  hud().hideMiniMapRadar();
  eng::require<kit::PlayerBodyModel>(*r.PlayerCharacterModel).displayVisibleBody = true;
}

void GameManager::ActivateFading() {
  hud().playFade();
}

void GameManager::SetTimeScaleTo(float timeScale) {
  world().time.timeScale = timeScale;
}

// Looking is switched off before the move, and turnCamera switches it on again as its last step.
// The look controller is therefore enabled afterwards even if it was disabled before the call.
// Only the position is taken here; the rotation goes to the camera.
void GameManager::SetPlayerPosition(eng::Ref<eng::GameObject> levelPos) {
  auto& look = eng::require<kit::LookController>(*FPSCamera);
  look.setEnabled(false);
  Player->transform().setPosition(levelPos->transform().position());
  turnCamera(*levelPos);
}

void GameManager::SetPlayerRot(eng::Ref<eng::GameObject> rotation) {
  eng::require<kit::LookController>(*FPSCamera).setEnabled(false);
  turnCamera(*rotation);
}

// The kit's look turns the player (yaw) and the camera (pitch): the camera is given the target's
// rotation in the world, whatever way the player already faces, and looking takes it from there.
void GameManager::turnCamera(const eng::GameObject& rotation) {
  auto& look = eng::require<kit::LookController>(*FPSCamera);
  FPSCamera->transform().setRotation(rotation.transform().rotation());
  // Has to follow the new rotation, so that the look controller starts from it, and to precede
  // enabling, so that no look step runs from the old angles.
  look.ResetLookRotation();
  look.setEnabled(true);
}

void GameManager::SetFogTo_FPS() {
  eng::RenderSettings::fogStartDistance = fogStartDistance_FPS;
  eng::RenderSettings::fogEndDistance = fogEndDistance_FPS;
}

void GameManager::SetFogTo_CutScene() {
  eng::RenderSettings::fogStartDistance = fogStartDistance_Cutscene;
  eng::RenderSettings::fogEndDistance = fogEndDistance_Cutscene;
}

void GameManager::SetObjectDelayed(eng::Ref<eng::GameObject> object, float delay, bool state) {
  startSequence(DisableAfter(object, delay, state));
}

// Despite the name it applies `state`, so true switches the object on after the wait. The wait
// belongs to this controller's sequence and not to the object, which may itself be inactive
// meanwhile.
eng::Routine GameManager::DisableAfter(eng::Ref<eng::GameObject> object, float delay, bool state) {
  co_await eng::waitSeconds(delay);
  object->setActive(state);
}

void GameManager::DiePlayerOnMines() {
  // One death: a second mine under the ragdoll neither throws it again nor opens a second panel.
  if (diedOnMines_) return;
  diedOnMines_ = true;
  ReferenceManager& r = registry();
  // The death decides the mission: a completion arriving before the fail panel is ignored.
  hud().settleOutcome(MissionOutcome::Failed);
  hud().SetPlayerControls(false);
  // The ragdoll takes the player's place and facing before it is activated, so it does not appear
  // first where the scene had left it.
  eng::Transform& ragdoll = r.PlayerDieOnMinesObj->transform();
  ragdoll.setPosition(Player->transform().position());
  ragdoll.setRotation(Player->transform().rotation());
  r.PlayerDieOnMinesObj->setActive(true);
  // With ForceOnBody at 20 the push is drawn between 10 and 20, and the factor 100 makes it an
  // upward acceleration of 1000 to 2000. The lower bound is a fixed 10 below the upper one, so
  // changing ForceOnBody shifts the range without widening it.
  const float push = world().randomRange(ForceOnBody - 10, ForceOnBody);
  PlayerDeadBody_RB->AddForce(glm::vec3(0, 1, 0) * push * 100.0f, eng::ForceMode::Acceleration);
  invoke(&GameManager::ShowLevelFailPanel, showfailPanelAfter);
}

// The delay is 0 because the invoke in DiePlayerOnMines has already waited showfailPanelAfter
// seconds.
void GameManager::ShowLevelFailPanel() {
  hud().ShowLevelFailPanel(FailInstStr, 0);
}

// The death decides the mission before the injection is cut short, so the cutscene's end gives
// no controls back; and an injection cut short by death heals nobody and advances no tutorial.
void GameManager::ShowLevelFailPanel_OnSimpleDie() {
  hud().settleOutcome(MissionOutcome::Failed);
  hud().hideInjection();
  if (eng::EventList* completion = injectionCompletion()) completion->removeAllListeners();
  if (eng::GameObject* injection = player().injectionCutscene.get()) injection->setActive(false);
  // Here the HUD does the waiting, unlike after a mine. With the default of 2 seconds the player
  // object, switched off after 1, is gone before the panel shows.
  hud().ShowLevelFailPanel(FailInstStr_OnDie, showfailPanelAfter_OnSimpleDie);
  startSequence(DisableAfter(Player, 1, false));
}

// The order matters: the stored count is raised first, the HUD then brings its counters up to date
// from it, and only after that is the run state's total handed to the weapon. With 3 stored and 2
// per pickup, the weapon ends at 5.
void GameManager::OnGrenadePick() {
  player().PlayPickupSound();
  addToStoredCount(StaticVariables::GrenadesPrefs, grenadesToAdd);
  hud().showGrenadePicked();
  giveStoredGrenadesToWeapon();
}

// Overwrites the weapon's ammunition instead of adding to it, so repeated calls do no harm to the
// count. Without an inventory or a grenade slot nothing happens, and the stored count stays as it
// is.
void GameManager::giveStoredGrenadesToWeapon() {
  const kit::WeaponInventory* inventory = WeaponInventoryComp.get();
  if (kit::WeaponSlot* grenades = inventory ? inventory->slotAt(kGrenadeWeapon) : nullptr)
    grenades->ammo = StaticVariables::TotalGrenades;
}

// The weapon's position decides, and the pickup's own amount counts only for positions not listed:
// with the defaults, a pickup of 30 gives 64 to weapon 5 but 30 to weapon 2.
int GameManager::ammoPickAmount(int weaponNumber, int ownAmount) const {
  switch (weaponNumber) {
    case 3:
      return weapon_3_AmmoPickAmount;
    case 4:
      return weapon_4_AmmoPickAmount;
    case 5:
      return weapon_5_AmmoPickAmount;
    case 6:
      return weapon_6_AmmoPickAmount;
    case 7:
      return weapon_7_AmmoPickAmount;
    case kGrenadeWeapon:
      return grenadesToAdd;
    default:
      return ownAmount;
  }
}

// The first mission's syringe tutorial hears of the pickup too.
void GameManager::OnHealthSyringe_Pick() {
  addToStoredCount(StaticVariables::PlayerHealthSyringes, 1);
  hud().showSyringePicked();
  if (MissionScript* tutorial = missionScriptFor(registry(), MissionCaller::Syringe))
    tutorial->syringePicked();
}

// At full health no syringe is spent and no cutscene starts. Otherwise the syringe is taken at
// once, while the healing waits for the end of the injection, so a death in between costs the
// syringe.
void GameManager::OnHealthSyringe_Use() {
  kit::FirstPersonPlayer& p = player();
  if (p.hitPoints >= kFullHealth) {
    hud().showAlreadyFullyHealed();
    return;
  }
  addToStoredCount(StaticVariables::PlayerHealthSyringes, -1);
  hud().Update_Display_HealthSyringes();
  p.PlayPickupSound();
  hud().showInjection();
  // The kit's player may have no weapons: then there is nothing to put away.
  if (kit::WeaponInventory* inventory = WeaponInventoryComp.get()) {
    // The held weapon is noted before the switch to empty hands, because OnInjectAnimComplete
    // selects it again from this index.
    StaticVariables::CurrentWeaponInHandIndex = inventory->currentWeapon;
    inventory->startSequence(inventory->BeginSelectWeapon(kUnarmedWeapon, false, false));
  }
  registry().PlayerCrosshair->setActive(false);
  // The first mission's syringe tutorial may take the injection's end for itself.
  MissionScript* tutorial = missionScriptFor(registry(), MissionCaller::Syringe);
  // syringeUsed is asked once, at the start, and its answer is kept for the end. A null ender
  // means that this controller finishes the injection itself.
  eng::Ref<MissionScript> ender = tutorial && tutorial->syringeUsed() ? tutorial : nullptr;
  eng::EventList* completion = injectionCompletion();
  if (!completion) {
    eng::Log::info(
        "the player's injection cutscene has no OnAnimComplete event to wait for; the injection "
        "completes at once",
        &gameObject());
    endInjection(ender);
    return;
  }
  // The event outlives one injection, so an earlier use's listener is cleared first; otherwise the
  // end would be handled twice. This also drops listeners that others have added.
  completion->removeAllListeners();
  // The controller is captured as a reference and tested when the event fires, since it may be
  // gone by then.
  completion->addListener([self = eng::Ref<GameManager>(this), ender] {
    if (self) self->endInjection(ender);
  });
  // Activated only after the listener is in place, so that an early completion is not missed. The
  // cutscene exists here, because injectionCompletion returns nullptr without one.
  p.injectionCutscene->setActive(true);
}

// When a script takes the end, OnInjectAnimComplete is not called from here, so the healing, the
// weapon's return and the crosshair are then left to that script.
void GameManager::endInjection(const eng::Ref<MissionScript>& ender) {
  if (ender)
    ender->injectionComplete();
  else
    OnInjectAnimComplete();
}

// Finds the event by field name through the class information, so this code needs no knowledge of
// the cutscene's component type. The first component with an event list called OnAnimComplete
// wins; a field of that name but another kind is passed over.
eng::EventList* GameManager::injectionCompletion() const {
  eng::GameObject* cutscene = player().injectionCutscene.get();
  if (!cutscene) return nullptr;
  for (const auto& component : cutscene->components()) {
    const eng::FieldInfo* field = component->classInfo().findField("OnAnimComplete");
    if (field && field->type.kind == eng::TypeDesc::Kind::EventList)
      return field->eventList(static_cast<eng::Component*>(component.get()));
  }
  return nullptr;
}

void GameManager::OnInjectAnimComplete() {
  hud().endInjection();
  kit::FirstPersonPlayer& p = player();
  // The missing amount is worked out now, not when the syringe was used, so damage taken during
  // the injection is covered too: at 35 hit points it heals 65.
  p.HealBy(std::abs(p.hitPoints - kFullHealth), false);
  if (kit::WeaponInventory* inventory = WeaponInventoryComp.get())
    inventory->startSequence(
        inventory->BeginSelectWeapon(StaticVariables::CurrentWeaponInHandIndex, false, false));
  hud().showCrosshair();
}

void GameManager::StartRadars() {
  for (const auto& radar : Radars) radar->setEnabled(true);
}

void GameManager::StopRadars() {
  for (const auto& radar : Radars) radar->setEnabled(false);
}

// The HUD refuses to show the controls once the mission is over, so a late pickup does not bring
// them back.
void GameManager::OnGunPickUp() {
  hud().SetPlayerControls(true);
  hud().enableWeaponSwitch();
}
