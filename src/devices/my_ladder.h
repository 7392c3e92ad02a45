#pragma once
// A ladder climbed as a short staged scene, not under the player's control: the player and his
// controls are hidden, the screen fades and the cut-scene bars show while an animated double
// climbs up or down with step sounds; after Anim_Lifetime the player stands at the end point and
// play resumes. The climb starts from the use button (TriggerClimb) or when the player walks into
// the ladder's own volume; either switches that volume off, and only something else
// (EdgeClimbTriggerActivate) arms it again.
#include <string>
#include <vector>

#include "devices/hidden_player.h"
#include "platform/physics/collision_listener.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"

namespace eng {
class AudioSource;
}

ENGINE_ENUM(LadderType, LadderDown, LadderUp)

class ReferenceManager;

class MyLadder : public eng::Component, public eng::CollisionListener {
  ENGINE_CLASS(MyLadder, eng::Component)

  eng::Ref<ReferenceManager> ReferenceManagerInstance;  // on the first frame
  eng::EventList OnClimbComplete;

  LadderType ladderType = LadderType::LadderDown;  // the direction of the next climb
  float Anim_Lifetime = 0;                         // seconds the climb scene lasts

  // The climb animation objects, inactive until used, and the animated doubles of the player.
  eng::Ref<eng::GameObject> LadderDownAnim;
  eng::Ref<eng::GameObject> LadderUpAnim;
  eng::Ref<eng::GameObject> PlayerUP;
  eng::Ref<eng::GameObject> PlayerDown;
  eng::Ref<eng::GameObject> LadderIndicatorTriggerMesh;  // hidden when a climb starts

  // Where the double starts and where the player ends, per direction.
  eng::Ref<eng::GameObject> PlayerInitialPos_LadderUp;
  eng::Ref<eng::GameObject> PlayerInitialPos_LadderDown;
  eng::Ref<eng::GameObject> PlayerFinalPos_LadderUp;
  eng::Ref<eng::GameObject> PlayerFinalPos_LadderDown;

  // Set in code: the running climb's animation, double, start and end.
  eng::Ref<eng::GameObject> CurrentAnim;
  eng::Ref<eng::GameObject> Player;
  eng::Ref<eng::GameObject> PlayerInitialPos;
  eng::Ref<eng::GameObject> PlayerFinalPos;

  std::vector<std::string> climbSounds;  // one is drawn for each step
  std::string footStepClip;              // set in code: the step sound last drawn
  float climbSoundVol = 1;
  eng::Ref<eng::AudioSource> audioSource;
  float Ladder_StepTime = 0.5f;  // seconds between steps

  void TriggerClimb();
  void TriggerLadderClimb();
  void AfterAnimClimbSequence();
  void SetLadderClimbType_UP();
  void SetLadderClimbType_DOWN();
  void Play_FootStepsSound();

  static void bind(eng::Binder<MyLadder>& b);

 protected:
  void onFirstFrame() override;
  void onTriggerEnter(eng::Collider& other) override;

 private:
  void disableOwnVolume();
  void selectDirection();
  // Ladder_StepTime, or one frame (logged) when it is not above 0, which would never end.
  float stepPeriod();

  HiddenPlayer hidden_;
};
