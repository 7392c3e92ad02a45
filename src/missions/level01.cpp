/*
 * Drives the mission as a set of beats, methods bound by name that move the player, switch scene
 * objects and change the HUD. The first frame starts the parachute intro with fall damage off and
 * the weapon buttons hidden; after the landing the checklist's fade runs, and its end shows the
 * first objective. Picking up the rifle leads straight into the drone cutscene, destroying the
 * drones arms the ladder, and the finished climb completes the level.
 */
#include "missions/level01.h"

#include "hud/fading.h"
#include "hud/ui_controller.h"
#include "platform/runtime/require.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

ENGINE_REGISTER(Level01)

namespace {
constexpr float kCompleteDelay = 1;
}  // namespace

void Level01::bind(eng::Binder<Level01>& b) {
  b.field("PlayerPosForSniping", &Level01::PlayerPosForSniping);
  b.field("PlayerClimbingPos", &Level01::PlayerClimbingPos);
  b.field("IntroAnim", &Level01::IntroAnim);
  b.field("Drones", &Level01::Drones);
  b.field("DroneAnim", &Level01::DroneAnim);
  b.field("LadderTrigger", &Level01::LadderTrigger);
  b.field("UnUsableButtons", &Level01::UnUsableButtons);
  b.field("AfterIntro_ObjTxt", &Level01::AfterIntro_ObjTxt);
  b.field("SnipeDownDrones_CutSceneTxt", &Level01::SnipeDownDrones_CutSceneTxt);
  b.field("OnDronesAnimComplete_ObjTxt", &Level01::OnDronesAnimComplete_ObjTxt);
  b.field("OnDronesDestroyed_ObjTxt", &Level01::OnDronesDestroyed_ObjTxt);
  b.method("AfterAnimSeq", &Level01::AfterAnimSeq);
  b.method("Show1stInst", &Level01::Show1stInst);
  b.method("OnSniperPickUp", &Level01::OnSniperPickUp);
  b.method("OnTakingPos", &Level01::OnTakingPos);
  b.method("OnDroneAnimComplete", &Level01::OnDroneAnimComplete);
  b.method("OnDronesDestroyed", &Level01::OnDronesDestroyed);
  b.method("OnTowerClimbComplete", &Level01::OnTowerClimbComplete);
}

// The checklist's fade overlay belongs to the HUD, which every mission shares, so its data cannot
// name this level's beat: the level hears the end of that fade here.
void Level01::firstFrame() {
  // Comes first because place, hud and setSkipButton below go through the references it fills.
  cacheShared();
  fallSafe(true);
  place(PlayerStartPos);
  hud().SetSubObjectiveTxtsLabels(ObjectivesLabels);
  setSkipButton(SkipButton::HiddenUnlessTesting);
  IntroAnim->setActive(true);
  setButtonsUsable(false);
  // Added once here and not in AfterAnimSeq, so raising the overlay again cannot stack up
  // listeners.
  eng::require<Fading>(*hud().SubObjs_FadingBG)
      .OnFadeComplete.addListener([self = eng::Ref<Level01>(this)] {
        if (self) self->Show1stInst();
      });
}

// --- the landing ---

void Level01::AfterAnimSeq() {
  hud().SubObjs_FadingBG->setActive(true);
}

void Level01::Show1stInst() {
  fallSafe(false);
  fade();
  hud().SubObjs_FadingBG->setActive(false);
  objective(AfterIntro_ObjTxt);
}

// --- the rifle and the drones ---

void Level01::OnSniperPickUp() {
  fade();
  turn(PlayerPosForSniping);
  tick();
  setButtonsUsable(true);
  OnTakingPos();
}

// Also bound as a beat of its own: entered that way, it skips the checklist tick and the button
// unlocking that OnSniperPickUp does first.
void Level01::OnTakingPos() {
  place(PlayerPosForSniping);
  fade();
  Drones->setActive(true);
  hud().CutSceneTxt->text = SnipeDownDrones_CutSceneTxt;
  bars(true);
  caption(SnipeDownDrones_CutSceneTxt);
  DroneAnim->setActive(true);
}

void Level01::OnDroneAnimComplete() {
  bars(false);
  fade();
  objective(OnDronesAnimComplete_ObjTxt);
}

// --- the tower ---

void Level01::OnDronesDestroyed() {
  fade();
  turn(PlayerClimbingPos);
  objective(OnDronesDestroyed_ObjTxt);
  LadderTrigger->setActive(true);
  tick();
}

void Level01::OnTowerClimbComplete() {
  tick();
  complete(kCompleteDelay);
}

// The fire and sniping buttons come with the rifle; so does the auto-fire toggle.
void Level01::setButtonsUsable(bool usable) {
  // The listed buttons vanish altogether, while the auto-fire button keeps its active state and
  // only stops responding.
  for (const auto& button : UnUsableButtons) button->setActive(usable);
  eng::require<eng::Button>(*hud().AutoFire_Btn).interactable = usable;
}
