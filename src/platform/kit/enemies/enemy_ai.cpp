/*
 * Runs a soldier's decisions and movement from the physics step. At intervals a look refreshes the
 * target and where it was last seen, then decide picks a state and enter switches to it; on each
 * step act carries that state out through the agent, the turning and the attack. The flag heading_
 * links the two halves: enter clears it, and the next act then gives the agent a destination.
 * While SpawnSequence holds the soldier, neither looking nor acting happens.
 */
#include "platform/kit/enemies/enemy_ai.h"

#include <algorithm>

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/common/facing.h"
#include "platform/kit/common/layers.h"
#include "platform/kit/enemies/enemy_attack.h"
#include "platform/kit/enemies/enemy_registry.h"
#include "platform/kit/enemies/kit_enemy_spawner.h"
#include "platform/kit/enemies/waypoint_route.h"
#include "platform/kit/navigation/nav_agent.h"
#include "platform/physics/character_body.h"
#include "platform/physics/physics.h"
#include "platform/runtime/require.h"

ENGINE_REGISTER(kit::EnemyAI)
ENGINE_REGISTER(kit::WaypointRoute)  // no code of its own; the AI walks it

namespace kit {

namespace {
constexpr float kReplanInterval = 0.5f;  // seconds between a hunt's path updates
constexpr float kSearchTurnSpeed = 90;   // degrees per second, looking round where it lost sight
constexpr float kAttackHold = 1.1f;      // an attacker keeps firing out to this × attackRange
constexpr float kBehindAngle = 120;      // degrees off its facing beyond which the player is behind
constexpr float kUnreachablePause = 1;   // seconds before a patrol gives up an unreachable point
}  // namespace

void EnemyAI::bind(eng::Binder<EnemyAI>& b) {
  b.field("target", &EnemyAI::target).optional();
  b.field("targetEyeHeight", &EnemyAI::targetEyeHeight);
  b.field("targetAI", &EnemyAI::targetAI).optional();
  b.field("damaged", &EnemyAI::damaged);
  b.field("huntPlayer", &EnemyAI::huntPlayer);
  b.field("eyeHeight", &EnemyAI::eyeHeight);
  b.field("playerIsBehind", &EnemyAI::playerIsBehind);
  b.field("spawned", &EnemyAI::spawned);
  b.field("kitSpawner", &EnemyAI::kitSpawner).optional();
  b.field("colliders", &EnemyAI::colliders);
  b.field("player", &EnemyAI::player).optional();
  b.field("sightRange", &EnemyAI::sightRange);
  b.field("fieldOfView", &EnemyAI::fieldOfView);
  b.field("sightInterval", &EnemyAI::sightInterval).positive();
  b.field("searchTime", &EnemyAI::searchTime);
  b.field("attackRange", &EnemyAI::attackRange);
  b.field("route", &EnemyAI::route).optional();
  b.field("firstWaypoint", &EnemyAI::firstWaypoint);
  b.field("currentWaypoint", &EnemyAI::currentWaypoint);
  b.field("walkOnPatrol", &EnemyAI::walkOnPatrol);
  b.field("standWatch", &EnemyAI::standWatch);
  b.field("waypointWaitTime", &EnemyAI::waypointWaitTime);
  b.field("walkSpeed", &EnemyAI::walkSpeed);
  b.field("runSpeed", &EnemyAI::runSpeed);
  b.field("turnSpeed", &EnemyAI::turnSpeed);
  b.field("spawnPause", &EnemyAI::spawnPause);
  b.field("aimTolerance", &EnemyAI::aimTolerance);
  b.field("navAgent", &EnemyAI::navAgent).optional();
  b.field("attack", &EnemyAI::attack).optional();
  b.field("voice", &EnemyAI::voice).optional();
  b.field("alertClip", &EnemyAI::alertClip);
  b.field("animator", &EnemyAI::animator).optional();
  b.field("state", &EnemyAI::state);
  b.method("MoveTo", &EnemyAI::MoveTo);
  b.method("SpawnSequence", &EnemyAI::SpawnSequence);
  b.method("seesTarget", &EnemyAI::seesTarget);
}

void EnemyAI::onCreate() {
  eng::GameObject& self = gameObject();
  if (!attack) attack = self.getComponentInChildren<EnemyAttack>(true);
  if (!voice) voice = getComponent<eng::AudioSource>();
  if (!animator) animator = self.getComponentInChildren<eng::Animator>(true);
  if (!route) route = self.getComponentInParent<WaypointRoute>();
  if (colliders.empty())
    for (eng::Collider* c : self.getComponentsInChildren<eng::Collider>(true))
      colliders.emplace_back(c);
  findPlayer();  // a spawner reads it right after placing the soldier
  if (auto* body = getComponent<eng::CharacterBody>())
    body->collisionMask &= layers::CharacterMoves;
  world().service<EnemyRegistry>().Register(*this);
  // With the default interval of 0.2 the first look falls somewhere in the first 0.2 seconds,
  // which spreads the ray casts of soldiers created together.
  nextLook_ = world().randomRange(0.0f, sightInterval);  // soldiers look in different steps
  // Last, so that a soldier without an agent is still registered and looks about.
  if (!navAgent) navAgent = &eng::require<NavAgent>(self);
}

// The soldier's own colliders (its hit zones) must not stop its character body, nor, once they
// fall as a ragdoll, be pushed by it.
void EnemyAI::onActivate() {
  auto* body = getComponent<eng::CharacterBody>();
  if (!body || !body->inPhysicsWorld()) return;
  for (const eng::Ref<eng::Collider>& ref : colliders) {
    eng::Collider* c = ref.get();
    if (c && &c->gameObject() != &gameObject() && c->inPhysicsWorld())
      eng::Physics::IgnoreCollision(*body, *c);
  }
}

// Starts the patrol at firstWaypoint. A spawned soldier is left alone, since SpawnSequence sets
// the index itself and may already be running.
void EnemyAI::onFirstFrame() {
  if (!spawned && !spawning_) currentWaypoint = firstWaypoint;
}

void EnemyAI::onDeactivate() {
  seesTarget_ = false;
  spawning_ = false;  // deactivation ends the spawn sequence
  // SpawnSequence may have been cut short before it released the agent, so isStopped is cleared
  // here; otherwise the soldier could not walk when it is activated again.
  if (NavAgent* agent = navAgent.get()) {
    agent->ResetPath();
    agent->isStopped = false;
  }
}

void EnemyAI::onDestroy() {
  world().service<EnemyRegistry>().Unregister(*this);
}

// The order is stored even when the soldier is spawning or fighting, and hasOrder_ keeps it alive,
// so resumeCalm takes it up once the pause or the fight is over.
void EnemyAI::MoveTo(glm::vec3 position, bool run) {
  order_ = position;
  runOrder_ = run;
  hasOrder_ = true;
  if (NavAgent* agent = navAgent.get()) {
    agent->speed = run ? runSpeed : walkSpeed;
    agent->SetDestination(position);
  }
  if (!spawning_ && state != EnemyState::Hunt && state != EnemyState::Attack) {
    enter(EnemyState::Travel);
    // Set after enter, which clears it on a change of state. The agent already has this
    // destination, so act need not send it again.
    heading_ = true;
  }
}

// The pause works through two flags: spawning_ makes onPhysicsStep return early, and isStopped
// holds the agent. The soldier must stay active throughout, as onDeactivate clears both.
eng::Routine EnemyAI::SpawnSequence() {
  spawning_ = true;
  currentWaypoint = firstWaypoint;
  if (NavAgent* agent = navAgent.get()) {
    agent->setEnabled(true);
    agent->isStopped = true;
  }
  co_await eng::waitSeconds(spawnPause);
  if (NavAgent* agent = navAgent.get()) agent->isStopped = false;
  spawning_ = false;
  nextLook_ = 0;  // looks round at once
}

void EnemyAI::onPhysicsStep() {
  const float dt = eng::Time::kPhysicsStep;
  // Comes before the spawning test, so playerIsBehind stays current even while the soldier is
  // held.
  if (const eng::GameObject* p = player.get())
    playerIsBehind =
        horizontalAngle(transform().forward(), p->transform().position() - transform().position()) >
        kBehindAngle;
  if (spawning_) return;
  nextLook_ -= dt;
  if (nextLook_ <= 0) {
    // The overshoot is carried over to keep the average rate: at -0.01 with an interval of 0.2 the
    // next look is due in 0.19 seconds. The lower bound of 0 stops a debt from building up when
    // the interval is shorter than a step; it then looks on every step.
    nextLook_ = std::max(nextLook_ + sightInterval, 0.0f);
    look();
  }
  act(dt);
}

// Called at the end of each look, so seesTarget_ and lastSeenTime_ are fresh. A target in sight
// but out of reach leads to Hunt, because seeing it has just renewed lastSeenTime_.
void EnemyAI::decide() {
  if (target) {
    const float distance = glm::distance(bodyMiddle(gameObject()), bodyMiddle(*target));
    // The longer reach while attacking stops the state from flickering at the edge: with
    // attackRange 15 it starts firing at 15 metres and goes back to hunting beyond 16.5.
    const float reach = state == EnemyState::Attack ? attackRange * kAttackHold : attackRange;
    if (seesTarget_ && distance <= reach) {
      enter(EnemyState::Attack);
      return;
    }
    if (world().time.gameTime - lastSeenTime_ <= searchTime) {
      enter(EnemyState::Hunt);
      return;
    }
    target.reset();  // lost it
    targetAI.reset();
    damaged = false;
  }
  resumeCalm();
}

// Picks what to do without a target. An open order goes before the route, and a route without
// waypoints counts as none.
void EnemyAI::resumeCalm() {
  const WaypointRoute* r = route.get();
  if (hasOrder_)
    enter(EnemyState::Travel);
  else if (r && !r->waypoints.empty())
    enter(EnemyState::Patrol);
  else
    enter(EnemyState::Idle);
}

void EnemyAI::enter(EnemyState next) {
  // decide asks for the same state again on look after look; without this return each one would
  // restart the path and the waypoint watch.
  if (next == state) return;
  state = next;
  heading_ = false;
  watchUntil_ = -1;
  nextReplan_ = 0;
  NavAgent* agent = navAgent.get();
  // The moving states get a new destination from act, but these two give none, so the old path
  // must be dropped or the soldier would walk on.
  if (agent && (next == EnemyState::Idle || next == EnemyState::Attack)) agent->ResetPath();
}

void EnemyAI::act(float dt) {
  NavAgent* agent = navAgent.get();
  switch (state) {
    case EnemyState::Idle:
      break;
    case EnemyState::Patrol:
      patrol(dt);
      break;
    case EnemyState::Travel:
      if (!agent) break;
      // True after a fight has interrupted the order, when the agent still has the hunt's
      // destination and speed.
      if (!heading_) {
        agent->speed = runOrder_ ? runSpeed : walkSpeed;
        agent->SetDestination(order_);
        heading_ = true;
      }
      // Cut off from there (a closed door), it waits as near as it gets.
      if (agent->reachedDestination()) {
        // Cleared before resumeCalm, which would otherwise choose Travel again.
        hasOrder_ = false;
        resumeCalm();
      }
      break;
    case EnemyState::Hunt:
    case EnemyState::Attack:
      fight(dt);
      break;
  }
}

void EnemyAI::patrol(float dt) {
  NavAgent* agent = navAgent.get();
  const WaypointRoute* r = route.get();
  if (!agent || !r || r->waypoints.empty()) return;
  const int count = static_cast<int>(r->waypoints.size());
  // Wraps the index into 0 to count - 1, negative values too: with 4 waypoints, 6 becomes 2 and -1
  // becomes 3. The route may have changed length, or the index may have been set from outside.
  currentWaypoint = (currentWaypoint % count + count) % count;
  const eng::GameObject* waypoint = r->waypoints[currentWaypoint].get();
  if (waypoint && !heading_) {
    agent->speed = walkOnPatrol ? walkSpeed : runSpeed;
    agent->SetDestination(waypoint->transform().position());
    heading_ = true;
  }
  if (waypoint && !agent->atPathEnd()) return;
  // There, or as near as it gets.
  const double now = world().time.gameTime;
  // A negative watchUntil_ means the soldier has just arrived, so the end of the wait is fixed
  // once and not pushed back on later steps.
  if (watchUntil_ < 0) {
    float wait = standWatch ? waypointWaitTime : 0;
    // An empty or unreachable waypoint costs at least a second even without standWatch, so a route
    // with no reachable point is not raced through step by step.
    if (!waypoint || !agent->pathComplete()) wait = std::max(wait, kUnreachablePause);
    watchUntil_ = now + wait;
  }
  if (standWatch && waypoint)
    turnTowards(transform(), waypoint->transform().forward(), turnSpeed * dt);
  // With a wait of 0 this holds on the step of arrival, and the soldier heads on without stopping.
  if (now >= watchUntil_) {
    currentWaypoint = (currentWaypoint + 1) % count;
    heading_ = false;
    watchUntil_ = -1;
  }
}

// Handles both Hunt and Attack. aimPoint dereferences the target, so the early return on an empty
// one must stay ahead of it.
void EnemyAI::fight(float dt) {
  NavAgent* agent = navAgent.get();
  if (!target) return;
  if (state == EnemyState::Hunt) {
    if (!agent) return;
    nextReplan_ -= dt;
    // The path is renewed every half second because lastSeen_ moves with each look that finds the
    // target.
    if (!heading_ || nextReplan_ <= 0) {
      nextReplan_ = kReplanInterval;
      agent->speed = runSpeed;
      agent->SetDestination(lastSeen_);
      heading_ = true;
    }
    // As near as it gets: it faces a target it sees out of range, or looks round for a lost one.
    if (agent->atPathEnd()) {
      // Turning towards its own right never finishes, as that direction turns along with it; the
      // soldier keeps rotating at 90 degrees a second, a full circle in 4 seconds.
      if (seesTarget_)
        turnTowards(transform(), aimPoint() - eye(), turnSpeed * dt);
      else
        turnTowards(transform(), transform().right(), kSearchTurnSpeed * dt);
    }
    return;
  }
  const float left = turnTowards(transform(), aimPoint() - eye(), turnSpeed * dt);
  // Asked for on every step while the aim is close enough; FireAt itself holds back shots that
  // come too soon.
  if (left <= aimTolerance)
    if (EnemyAttack* gun = attack.get()) gun->FireAt(eye(), aimPoint());
}

void EnemyAI::say(const std::string& clip) {
  eng::AudioSource* source = voice.get();
  if (!clip.empty() && source && source->isActiveAndEnabled()) source->PlayOneShot(clip);
}

}  // namespace kit
