/*
 * Runs the mission from a timeline cutscene through a swim and a syringe lesson to the pass-code
 * door. The opening can end in two ways: the director stops by itself and OnCutSceneComplete moves
 * on to the swim, or SkipStartAnim stops it and calls the remaining beats directly. The skipped
 * flag keeps the two from both placing the player. After that, each pickup or finished animation
 * enters through a bound method that sets the objective, arms the next trigger and decides which
 * buttons can be used.
 */
#include "missions/level02.h"

#include <cmath>

#include "core/game_manager.h"
#include "core/reference_manager.h"
#include "hud/fading.h"
#include "hud/ui_controller.h"
#include "platform/anim/animator.h"
#include "platform/anim/timeline_player.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/player/look_controller.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/render/camera.h"
#include "platform/runtime/require.h"

ENGINE_REGISTER(Level02)

namespace {

// The tutorial's gun, selected (still unowned) from the start.
constexpr int kTutorialWeapon = 1;
// Just below full health, so that the tutorial's injection is accepted whatever the damage.
constexpr float kTutorialHitPoints = 99.9f;
constexpr float kFullHealth = 100;
constexpr float kSlowFadeSeconds = 1.5f;
constexpr float kWaterOffAfterLadder = 0.4f;
constexpr float kWaterOffAfterLab = 1;
constexpr float kLabObjectiveDelay = 1;
constexpr float kSyringeButtonScale = 1.4f;
constexpr float kCompleteDelay = 1;

void setAll(const std::vector<eng::Ref<eng::GameObject>>& objects, bool active) {
  for (const auto& object : objects) object->setActive(active);
}

}  // namespace

void Level02::bind(eng::Binder<Level02>& b) {
  b.field("director", &Level02::director);
  b.field("PlayerStartPos2", &Level02::PlayerStartPos2);
  b.field("avoidingDamagepos", &Level02::avoidingDamagepos);
  b.field("LevelStartAnim", &Level02::LevelStartAnim);
  b.field("LevelSwimandClimbAnim", &Level02::LevelSwimandClimbAnim);
  b.field("AudioBriefing", &Level02::AudioBriefing);
  b.field("LevelPointLights", &Level02::LevelPointLights);
  b.field("GunPickUpTrigger", &Level02::GunPickUpTrigger);
  b.field("AmmoPickUpTrigger", &Level02::AmmoPickUpTrigger);
  b.field("HackTerminalTrigger", &Level02::HackTerminalTrigger);
  b.field("DoorPassCodeAnim", &Level02::DoorPassCodeAnim);
  b.field("SuffocationDamage", &Level02::SuffocationDamage);
  // Must be above zero, since DecreasePlayerHealth makes it the camera's far clip distance.
  b.field("Level_FPSCamFar", &Level02::Level_FPSCamFar).positive();
  // Optional because OnGunPickUP fills it during play.
  b.field("CurrentWeaponSlot", &Level02::CurrentWeaponSlot).optional();
  b.field("SyringeTut_ButtonsToHide", &Level02::SyringeTut_ButtonsToHide);
  b.field("SyringeUseBtn", &Level02::SyringeUseBtn);
  b.field("SyringeUseBtn_Outline", &Level02::SyringeUseBtn_Outline);
  b.field("WaterZone", &Level02::WaterZone);
  b.field("AttackButtons", &Level02::AttackButtons);
  b.field("skipped", &Level02::skipped);
  b.field("AfterStartSnim_ObjTxt", &Level02::AfterStartSnim_ObjTxt);
  b.field("OnHealthPackPickUp_ObjTxt", &Level02::OnHealthPackPickUp_ObjTxt);
  b.field("OnGunPickUP_ObjTxt", &Level02::OnGunPickUP_ObjTxt);
  b.field("OnAmmoPickUP_ObjTxt", &Level02::OnAmmoPickUP_ObjTxt);
  b.field("OnPassCodeAcquired_CutSceneTxt", &Level02::OnPassCodeAcquired_CutSceneTxt);
  b.field("OnPassCodeEnter_CutSceneTxt", &Level02::OnPassCodeEnter_CutSceneTxt);
  b.method("PlayStartAnim", &Level02::PlayStartAnim);
  b.method("OnCutSceneComplete", &Level02::OnCutSceneComplete);
  b.method("OnTriggerWithLadder", &Level02::OnTriggerWithLadder);
  b.method("WaterDelay", &Level02::WaterDelay);
  b.method("AfterStartAnimSeq", &Level02::AfterStartAnimSeq);
  b.method("OnEnteringLab", &Level02::OnEnteringLab);
  b.method("SkipStartAnim", &Level02::SkipStartAnim);
  b.method("DecreasePlayerHealth", &Level02::DecreasePlayerHealth);
  b.method("OnSyringePicked", &Level02::OnSyringePicked);
  b.method("OnSyringeUseBtnPressed_AfterTut", &Level02::OnSyringeUseBtnPressed_AfterTut);
  b.method("OnInjectAnimComplete", &Level02::OnInjectAnimComplete);
  b.method("OnGunPickUP", &Level02::OnGunPickUP);
  b.method("OnAmmoPickUP", &Level02::OnAmmoPickUP);
  b.method("OnHackComplete_GetPassCode", &Level02::OnHackComplete_GetPassCode);
  b.method("OnEnteringPassCode", &Level02::OnEnteringPassCode);
  b.method("DisableAttackButtons", &Level02::DisableAttackButtons);
  b.method("EnableAttackButtons", &Level02::EnableAttackButtons);
}

void Level02::firstFrame() {
  fallSafe(true);
  skipped = false;
  // Needed before the skip beat, the checklist and the skip button, which all work through the HUD
  // or the game manager.
  cacheShared();
  addSkipBeat([this] { SkipStartAnim(); });
  hud().SetSubObjectiveTxtsLabels(ObjectivesLabels);
  setSkipButton(SkipButton::HiddenUnlessTesting);
  PlayStartAnim();
  fade();
  bars(true);
  // Has to precede selectWeapon, which works on the weapon inventory found here.
  cachePlayer();
  selectWeapon(kTutorialWeapon);
  crosshair(false);
  DisableAttackButtons();
}

// --- the swim-in ---

void Level02::PlayStartAnim() {
  LevelStartAnim->setActive(true);
  WaterZone->setActive(false);
  // Subscribed before Play, so that no stop of the timeline can be missed. The director is
  // captured as well, to be handed on as the beat's argument.
  director->stopped.addListener([self = eng::Ref<Level02>(this), player = director] {
    if (self) self->OnCutSceneComplete(player);
  });
  director->Play();
}

// Also reached when SkipStartAnim stops the director. In that case only the water and the cutscene
// object are switched; without the early return the player would be put back at PlayerStartPos and
// the swim would start in the middle of a skipped opening. The water switched on here goes off
// again through the WaterDelay that the skip schedules.
void Level02::OnCutSceneComplete(eng::Ref<eng::TimelinePlayer> /*stopped*/) {
  WaterZone->setActive(true);
  LevelStartAnim->setActive(false);
  if (skipped) return;
  place(PlayerStartPos);
  LevelSwimandClimbAnim->setActive(true);
}

// The player leaves the water first, and the zone goes off 0.4 s later instead of in the same
// step.
void Level02::OnTriggerWithLadder() {
  place(avoidingDamagepos);
  invoke(&Level02::WaterDelay, kWaterOffAfterLadder);
}

void Level02::WaterDelay() {
  WaterZone->setActive(false);
}

void Level02::AfterStartAnimSeq() {
  bars(false);
  skipOff();
  // Set before fade() activates the overlay, so that the slower 1.5 s applies to the fade about to
  // start.
  eng::require<Fading>(*hud().FadingBG).fadeInTime = kSlowFadeSeconds;
  fade();
  place(PlayerStartPos2);
}

void Level02::OnEnteringLab() {
  eng::require<Fading>(*hud().FadingBG).fadeInTime = kSlowFadeSeconds;
  fade();
  // Health is pinned to 99.9 before the damage, so the result does not depend on what the player
  // had left from the opening.
  PlayerComponent->hitPoints = kTutorialHitPoints;
  PlayerComponent->DamagePlayer(SuffocationDamage, nullptr, false);
  bars(false);
  skipOff();
  objective(AfterStartSnim_ObjTxt, kLabObjectiveDelay);
  LevelPointLights->setActive(true);
  // A skip asks for WaterDelay twice, after 0.4 s from the ladder beat and after 1 s from here;
  // the later call merely repeats the switch-off.
  invoke(&Level02::WaterDelay, kWaterOffAfterLab);
}

// Replays what the rest of the opening would have done, in its order.
void Level02::SkipStartAnim() {
  // Set before the director is stopped, because OnCutSceneComplete tests it when the stop is
  // reported.
  skipped = true;
  AudioBriefing->setActive(false);
  LevelStartAnim->setActive(false);
  director->Stop();
  // Places the player at avoidingDamagepos, but AfterStartAnimSeq below then places him at
  // PlayerStartPos2. That later position stands, as OnEnteringLab does not move him.
  OnTriggerWithLadder();
  LevelSwimandClimbAnim->setActive(false);
  AfterStartAnimSeq();
  OnEnteringLab();
}

// --- the syringe tutorial ---

void Level02::DecreasePlayerHealth() {
  // Assigns a fixed value instead of subtracting, so health ends at 99.9 whatever it was before.
  PlayerComponent->hitPoints = kTutorialHitPoints;
  registry().MainFPSCam->farClip = Level_FPSCamFar;
  setAll(SyringeTut_ButtonsToHide, true);
  // Follows the line that shows the tutorial's buttons, so a button that is in both lists ends up
  // hidden. OnSyringeUseBtnPressed_AfterTut keeps the same order.
  DisableAttackButtons();
  selectWeapon(kTutorialWeapon);
  crosshair(true);
}

// Narrows the controls to the syringe button: the listed buttons go and the look is frozen until
// OnSyringeUseBtnPressed_AfterTut restores both.
void Level02::OnSyringePicked() {
  setAll(SyringeTut_ButtonsToHide, false);
  setLook(false);
  setSyringeButtonAnimated(true);
  SyringeUseBtn_Outline->setActive(true);
  hud().UseSyringeInstPanel->setActive(true);
}

void Level02::OnSyringeUseBtnPressed_AfterTut() {
  setAll(SyringeTut_ButtonsToHide, true);
  DisableAttackButtons();
  setLook(true);
  setSyringeButtonAnimated(false);
  SyringeUseBtn_Outline->setActive(false);
  // The animator may have been stopped partway through its motion, so the scale is set outright to
  // 1.4 on every axis, after the animator is off and can no longer overwrite it.
  SyringeUseBtn->transform().localScale = glm::vec3(kSyringeButtonScale);
  hud().UseSyringeInstPanel->setActive(false);
}

void Level02::OnInjectAnimComplete() {
  fade();
  bars(false);
  objective(OnHealthPackPickUp_ObjTxt);
  tick();
  // Asks for exactly the missing amount: at 70 hit points, 70 - 100 is -30, and abs turns that
  // into a heal of 30.
  PlayerComponent->HealBy(std::abs(PlayerComponent->hitPoints - kFullHealth), false);
  selectWeapon(kTutorialWeapon);
  GunPickUpTrigger->setActive(true);
}

// --- the gun, its ammunition, the terminal and the pass code ---

// The gun comes empty: its ammunition is the next pickup.
void Level02::OnGunPickUP() {
  // Takes whichever slot is current at the pickup, not a fixed position. Both of its counts are
  // cleared before the ammunition trigger is armed, so rounds picked up later cannot be wiped by
  // this beat.
  CurrentWeaponSlot = WeaponInventoryComp->currentSlot();
  CurrentWeaponSlot->ammo = 0;
  CurrentWeaponSlot->bulletsLeft = 0;
  objective(OnGunPickUP_ObjTxt);
  AmmoPickUpTrigger->setActive(true);
  // Ends the lock that firstFrame set and the syringe tutorial renewed: from here the player has a
  // gun to use the buttons with.
  EnableAttackButtons();
}

void Level02::OnAmmoPickUP() {
  objective(OnAmmoPickUP_ObjTxt);
  tick();
  HackTerminalTrigger->setActive(true);
}

void Level02::OnHackComplete_GetPassCode() {
  tick();
  fade();
  bars(true);
  caption(OnPassCodeAcquired_CutSceneTxt);
  DoorPassCodeAnim->setActive(true);
}

// The automatic dial pad switched UI input off while it pressed the code.
void Level02::OnEnteringPassCode() {
  hud().EventListener->setActive(true);
  bars(false);
  complete(kCompleteDelay);
}

void Level02::DisableAttackButtons() {
  setAll(AttackButtons, false);
}

void Level02::EnableAttackButtons() {
  setAll(AttackButtons, true);
}

// Switches the look component alone, not the camera object that carries it, so the view stays on
// screen while it is frozen.
void Level02::setLook(bool enabled) {
  eng::require<kit::LookController>(*registry().FPSCamera).setEnabled(enabled);
}

void Level02::setSyringeButtonAnimated(bool animated) {
  eng::require<eng::Animator>(*SyringeUseBtn).setEnabled(animated);
}
