#pragma once
// An enemy soldier's mind. A state machine over its NavAgent and EnemyAttack:
//   Idle    stands where it is;
//   Patrol  walks (or runs) its WaypointRoute in a loop, standing watch at each waypoint for
//           waypointWaitTime when standWatch is set;
//   Travel  goes where MoveTo sent it (waiting as near as it gets while the way is shut), then
//           patrols or idles;
//   Hunt    runs along a path to its target (or to where it last saw it);
//   Attack  stops within attackRange of a target it sees, faces it and fires.
// It looks every sightInterval seconds: it spots the player within sightRange, inside its
// fieldOfView, on a clear line of sight (walls stop it; layers Default and Player). A soldier with
// huntPlayer set knows where the player is; so does one `damaged` by its target. It gives up a
// target it has not seen for searchTime, and one that has died.
//
// Heights (eyeHeight, targetEyeHeight) are metres above the middle of a body: the centre of its
// CharacterBody, or its origin without one (see facing.h).
// What only the game needs to know about a soldier lives on the game's components (see hooks.h).
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/runtime/component.h"

namespace eng {
class Animator;
class AudioSource;
class Collider;
}  // namespace eng

namespace kit {
ENGINE_ENUM(EnemyState, Idle, Patrol, Travel, Hunt, Attack)
}

namespace kit {

class EnemyAttack;
class FirstPersonPlayer;
class KitEnemySpawner;
class NavAgent;
class WaypointRoute;

class EnemyAI : public eng::Component {
  ENGINE_CLASS(EnemyAI, eng::Component)

  // What it fights, set when it spots the player or by the game.
  eng::Ref<eng::GameObject> target;
  float targetEyeHeight = 0.45f;  // where on the target it looks and aims (see above)
  eng::Ref<EnemyAI> targetAI;     // the target's AI when the target is another soldier
  bool damaged = false;           // hurt by its target: it knows where the target is
  bool huntPlayer = false;        // always hunts the player, wherever he is
  float eyeHeight = 0.9f;         // where its eyes are (see above)
  bool playerIsBehind = false;    // the player stands more than 120° off its facing; computed

  // Where it came from.
  bool spawned = false;
  eng::Ref<KitEnemySpawner> kitSpawner;

  // Every collider of the soldier; its own hierarchy's when left empty.
  std::vector<eng::Ref<eng::Collider>> colliders;
  eng::Ref<eng::GameObject> player;  // the player's object; found when empty

  float sightRange = 40;       // metres
  float fieldOfView = 120;     // degrees, the whole cone
  float sightInterval = 0.2f;  // seconds between looks
  float searchTime = 8;        // seconds it hunts a target out of sight before giving up
  float attackRange = 15;      // metres

  // Patrol.
  eng::Ref<WaypointRoute> route;  // the route of a parent object when empty
  int firstWaypoint = 0;          // where a patrol begins
  int currentWaypoint = 0;        // the one it heads for or watches at
  bool walkOnPatrol = true;       // walks between waypoints (else runs)
  bool standWatch = true;         // waits at each waypoint, facing its forward axis
  float waypointWaitTime = 3;     // seconds

  float walkSpeed = 1.6f;   // metres per second
  float runSpeed = 4.5f;    // metres per second
  float turnSpeed = 360;    // degrees per second, turning to a target or a watch direction
  float spawnPause = 0.5f;  // seconds a freshly spawned soldier stands before it moves
  float aimTolerance = 15;  // degrees off the target within which it fires

  eng::Ref<NavAgent> navAgent;       // found on its object when empty
  eng::Ref<EnemyAttack> attack;      // found in its hierarchy when empty
  eng::Ref<eng::AudioSource> voice;  // found on its object when empty
  std::string alertClip;             // played on the voice when it spots its target; "" none
  eng::Ref<eng::Animator> animator;  // the animated model, for the game; found when empty

  EnemyState state = EnemyState::Idle;

  // Sends the soldier to `position` along a path, running or walking. A fighting soldier (hunting
  // or attacking) only takes the new destination until its fight decides otherwise.
  void MoveTo(glm::vec3 position, bool run);
  // Brings a freshly placed soldier into play: it stands for spawnPause, then hunts (huntPlayer)
  // or patrols from firstWaypoint (or goes where MoveTo sent it).
  eng::Routine SpawnSequence();
  // Its target is in sight (as of its last look).
  bool seesTarget() const { return seesTarget_; }

  static void bind(eng::Binder<EnemyAI>& b);

 protected:
  void onCreate() override;
  void onActivate() override;
  void onFirstFrame() override;
  void onPhysicsStep() override;
  void onDeactivate() override;
  void onDestroy() override;

 private:
  // enemy_ai_sight.cpp
  void look();
  void findPlayer();
  bool targetGone() const;
  bool inSight(const eng::GameObject& object, float height, bool needsView) const;
  void takeTarget(eng::GameObject& object, float height);
  glm::vec3 eye() const;
  glm::vec3 aimPoint() const;
  // enemy_ai.cpp
  void decide();
  void enter(EnemyState next);
  void act(float dt);
  void patrol(float dt);
  void fight(float dt);
  void resumeCalm();
  void say(const std::string& clip);

  eng::Ref<FirstPersonPlayer> playerBody_;
  eng::Ref<eng::GameObject> knownTarget_;  // the target as of the last look
  bool seesTarget_ = false;
  glm::vec3 lastSeen_{0};     // where the target was when last seen (or known)
  double lastSeenTime_ = -1;  // game time
  float nextLook_ = 0;        // seconds until the next look
  bool spawning_ = false;     // SpawnSequence is holding it
  bool hasOrder_ = false;     // MoveTo sent it somewhere it has not reached
  glm::vec3 order_{0};
  bool runOrder_ = false;
  bool heading_ = false;    // the agent has the current waypoint or hunt destination
  double watchUntil_ = -1;  // game time a watch at a waypoint ends; -1 not watching
  float nextReplan_ = 0;    // seconds until a hunt plans its path again
};

}  // namespace kit
