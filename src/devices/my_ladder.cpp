/*
 * Stages a climb in two halves joined by a delayed call. TriggerLadderClimb, reached through the
 * volume or the use button, picks the objects for the chosen direction, hides the player and
 * starts the scene and its step sounds. AfterAnimClimbSequence ends the scene, brings the player
 * back and raises OnClimbComplete. Both halves work on the fields that selectDirection fills, so
 * the direction is settled once, at the start. The step sounds repeat on their own timer until the
 * second half cancels it.
 */
#include "devices/my_ladder.h"

#include <fmt/format.h>

#include "core/game_manager.h"
#include "core/reference_manager.h"
#include "hud/registry_hud.h"
#include "hud/ui_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/runtime/log.h"
#include "platform/runtime/world.h"

ENGINE_REGISTER(MyLadder)

// The step period used when the scene data's is unusable.
static constexpr float kFallbackFrame = 1.0f / 60.0f;

void MyLadder::bind(eng::Binder<MyLadder>& b) {
  b.field("ReferenceManagerInstance", &MyLadder::ReferenceManagerInstance).optional();
  b.field("OnClimbComplete", &MyLadder::OnClimbComplete);
  b.field("ladderType", &MyLadder::ladderType);
  b.field("Anim_Lifetime", &MyLadder::Anim_Lifetime);
  b.field("LadderDownAnim", &MyLadder::LadderDownAnim);
  b.field("LadderUpAnim", &MyLadder::LadderUpAnim);
  b.field("CurrentAnim", &MyLadder::CurrentAnim).optional();
  b.field("LadderIndicatorTriggerMesh", &MyLadder::LadderIndicatorTriggerMesh).optional();
  b.field("PlayerUP", &MyLadder::PlayerUP);
  b.field("PlayerDown", &MyLadder::PlayerDown);
  b.field("Player", &MyLadder::Player).optional();
  b.field("PlayerInitialPos_LadderUp", &MyLadder::PlayerInitialPos_LadderUp);
  b.field("PlayerInitialPos_LadderDown", &MyLadder::PlayerInitialPos_LadderDown);
  b.field("PlayerFinalPos_LadderUp", &MyLadder::PlayerFinalPos_LadderUp);
  b.field("PlayerFinalPos_LadderDown", &MyLadder::PlayerFinalPos_LadderDown);
  b.field("PlayerInitialPos", &MyLadder::PlayerInitialPos).optional();
  b.field("PlayerFinalPos", &MyLadder::PlayerFinalPos).optional();
  b.field("climbSounds", &MyLadder::climbSounds);
  b.field("footStepClip", &MyLadder::footStepClip);
  b.field("climbSoundVol", &MyLadder::climbSoundVol).range(0, 1);
  b.field("audioSource", &MyLadder::audioSource);
  b.field("Ladder_StepTime", &MyLadder::Ladder_StepTime).positive();
  b.method("TriggerClimb", &MyLadder::TriggerClimb);
  b.method("TriggerLadderClimb", &MyLadder::TriggerLadderClimb);
  b.method("AfterAnimClimbSequence", &MyLadder::AfterAnimClimbSequence);
  b.method("SetLadderClimbType_UP", &MyLadder::SetLadderClimbType_UP);
  b.method("SetLadderClimbType_DOWN", &MyLadder::SetLadderClimbType_DOWN);
  b.method("Play_FootStepsSound", &MyLadder::Play_FootStepsSound);
}

void MyLadder::onFirstFrame() {
  ReferenceManagerInstance = ReferenceManager::Instance;
}

void MyLadder::onTriggerEnter(eng::Collider& other) {
  auto* volume = getComponent<eng::Collider>();
  // The player's body and his trigger capsule may enter in the same step: the first one climbs.
  if (other.gameObject().tag() != "Player" || !volume || !volume->enabled()) return;
  disableOwnVolume();
  TriggerLadderClimb();
}

void MyLadder::TriggerClimb() {
  disableOwnVolume();
  TriggerLadderClimb();
}

void MyLadder::disableOwnVolume() {
  if (auto* volume = getComponent<eng::Collider>()) volume->setEnabled(false);
}

// Called directly, this leaves the ladder's volume as it is; onTriggerEnter and TriggerClimb
// switch it off first.
void MyLadder::TriggerLadderClimb() {
  const ReferenceManager& registry = *ReferenceManagerInstance;
  UIController& hud = registryHud(registry);
  if (eng::GameObject* marker = LadderIndicatorTriggerMesh.get()) marker->setActive(false);
  // Must come before the lines below, which use the double, the points and the animation it
  // selects.
  selectDirection();
  // `Player` is the animated double here, not the controlled player, who is placed through the
  // game manager.
  Player->transform().setPosition(PlayerInitialPos->transform().position());
  hud.playFade();
  hud.SetCutSceneBorder(true);
  hidden_.hide(registry);
  CurrentAnim->setActive(true);
  // The hidden player already stands at the end point.
  registry.gameManager->SetPlayerPosition(PlayerFinalPos);
  invoke(&MyLadder::AfterAnimClimbSequence, Anim_Lifetime);
  const float period = stepPeriod();
  // The first step sounds at once because the repeating call waits a full period before its own
  // first one. With a period of 0.5 and a scene of 2.2 seconds, steps fall at 0, 0.5, 1, 1.5 and
  // 2.
  Play_FootStepsSound();
  invokeRepeating(&MyLadder::Play_FootStepsSound, period, period);
}

// The only place that reads ladderType, so a change made during a climb affects the next one and
// leaves the running climb's end point alone.
void MyLadder::selectDirection() {
  switch (ladderType) {
    case LadderType::LadderDown:
      CurrentAnim = LadderDownAnim;
      Player = PlayerDown;
      PlayerInitialPos = PlayerInitialPos_LadderDown;
      PlayerFinalPos = PlayerFinalPos_LadderDown;
      break;
    case LadderType::LadderUp:
      CurrentAnim = LadderUpAnim;
      Player = PlayerUP;
      PlayerInitialPos = PlayerInitialPos_LadderUp;
      PlayerFinalPos = PlayerFinalPos_LadderUp;
      break;
  }
}

float MyLadder::stepPeriod() {
  if (Ladder_StepTime > 0) return Ladder_StepTime;
  // The frame time can itself be 0, which would bring back the unusable period; 1/60, about 0.017
  // seconds, then takes its place.
  const float frame = world().time.frameTime > 0 ? world().time.frameTime : kFallbackFrame;
  eng::Log::error(fmt::format("MyLadder.Ladder_StepTime is {}, not above 0; the steps sound every "
                              "frame ({} s) instead; give the ladder a step time in seconds",
                              Ladder_StepTime, frame),
                  &gameObject());
  return frame;
}

void MyLadder::Play_FootStepsSound() {
  // With no clips there is nothing to draw from, so the climb runs silently and footStepClip keeps
  // its value.
  if (climbSounds.empty()) return;
  footStepClip = climbSounds[world().randomRange(0, static_cast<int>(climbSounds.size()))];
  eng::AudioSource& source = *audioSource;
  source.clip = footStepClip;
  source.volume = climbSoundVol;
  source.Play();
}

void MyLadder::AfterAnimClimbSequence() {
  const ReferenceManager& registry = *ReferenceManagerInstance;
  UIController& hud = registryHud(registry);
  CurrentAnim->setActive(false);
  hud.playFade();
  hud.SetCutSceneBorder(false);
  // Set again before the player is shown, so that he reappears at the end point even if something
  // moved him during the scene.
  registry.gameManager->SetPlayerPosition(PlayerFinalPos);
  hidden_.show(registry);
  // Ends the step sounds.
  cancelInvokes();
  // Raised after the cancel, so a climb that a listener starts on this ladder keeps its step
  // sounds and its ending call.
  OnClimbComplete.raise();
}

void MyLadder::SetLadderClimbType_UP() {
  ladderType = LadderType::LadderUp;
}

void MyLadder::SetLadderClimbType_DOWN() {
  ladderType = LadderType::LadderDown;
}
