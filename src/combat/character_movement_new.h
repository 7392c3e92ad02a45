#pragma once
// Walks a background character round the children of waypointsParent, in child order, at its own
// height: it walks (WalkAnimation) and turns towards the next waypoint, pauses there for
// pauseDuration playing one of IdleAnimations (the first pause the first one, later ones drawn at
// random), then heads for the next; after the last it starts again (loop) or stays.
#include <string>
#include <vector>

#include "platform/runtime/component.h"

namespace eng {
class Animator;
class CharacterBody;
}  // namespace eng

class CharacterMovementNew : public eng::Component {
  ENGINE_CLASS(CharacterMovementNew, eng::Component)

  eng::Ref<eng::GameObject> waypointsParent;
  int TotalWaypoints = 0;  // first frame: the child count of waypointsParent
  float patrolSpeed = 3;   // metres per second
  bool loop = true;
  float dampingLook = 6;    // turning rate factor
  float pauseDuration = 0;  // seconds at each waypoint
  float curTime = 0;        // game time the current pause began; 0 while not pausing
  int currentWaypoint = 0;
  eng::Ref<eng::CharacterBody> character;   // first frame: the own object's
  std::vector<std::string> IdleAnimations;  // animator states played while pausing
  std::string WalkAnimation;
  eng::Ref<eng::Animator> thisAnimator;  // first frame: the own object's
  int rand = 0;                          // the idle animation of the next pause

  void Patrol();

  static void bind(eng::Binder<CharacterMovementNew>& b);

 protected:
  void onFirstFrame() override;
  void onFrame() override;

 private:
  void play(const std::string& state);
};
