// What a soldier sees: the player coming into view, its target staying in sight, targets that are
// gone, and the points it looks from and at.
#include "platform/kit/common/facing.h"
#include "platform/kit/common/layers.h"
#include "platform/kit/enemies/enemy_ai.h"
#include "platform/kit/enemies/hierarchy.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/physics/character_body.h"
#include "platform/physics/physics.h"

namespace kit {

namespace {

constexpr glm::vec3 kUp(0, 1, 0);

// Where soldiers look at the player: a quarter of his height above his middle.
float playerAimHeight(const eng::GameObject& player) {
  // For a body 1.8 metres high this gives 0.45 above the middle; without a CharacterBody the aim
  // is at the origin itself.
  const auto* body = player.getComponent<eng::CharacterBody>();
  return body ? 0.25f * body->height : 0;
}

}  // namespace

void EnemyAI::findPlayer() {
  if (!player) {
    if (auto* found = world().findObjectOfType<FirstPersonPlayer>()) player = &found->gameObject();
  }
  // The component is looked up again when player points to another object, so that isDead is asked
  // of the right one.
  if (player && (!playerBody_ || &playerBody_->gameObject() != player.get()))
    playerBody_ = player->getComponent<FirstPersonPlayer>();
}

bool EnemyAI::targetGone() const {
  const eng::GameObject* t = target.get();
  if (!t) return true;
  if (!t->activeInHierarchy()) return true;
  if (t == player.get() && playerBody_ && playerBody_->isDead()) return true;
  // A target without an AI counts as present here; one with an AI is gone as soon as that AI is
  // disabled, even if its object is still active.
  return targetAI.get() == nullptr ? false : !targetAI->isActiveAndEnabled();
}

// The order matters: a lost target is dropped first so that the player can be taken in the same
// look, and decide comes last because it relies on the results.
void EnemyAI::look() {
  findPlayer();
  if (target && targetGone()) {
    target.reset();
    targetAI.reset();
    damaged = false;
  }
  seesTarget_ = false;
  eng::GameObject* p = player.get();
  if (!target && p && !(playerBody_ && playerBody_->isDead())) {
    const float height = playerAimHeight(*p);
    if (huntPlayer || inSight(*p, height, true)) takeTarget(*p, height);
  }
  if (eng::GameObject* t = target.get()) {
    // The view cone is not tested for a target it already has, so stepping behind the soldier does
    // not hide it.
    seesTarget_ = inSight(*t, targetEyeHeight, false);
    // A target given from outside (the game, the squad) counts as just located.
    const bool given = t != knownTarget_.get();
    knownTarget_ = t;
    // Knowledge renews the last seen place and time without a line of sight, which keeps
    // searchTime from running out.
    const bool known = damaged || given || (huntPlayer && t == p);
    if (seesTarget_ || known) {
      lastSeen_ = t->transform().position();
      lastSeenTime_ = world().time.gameTime;
    }
  }
  decide();
}

bool EnemyAI::inSight(const eng::GameObject& object, float height, bool needsView) const {
  const glm::vec3 from = eye();
  const glm::vec3 offset = bodyMiddle(object) + kUp * height - from;
  const float distance = glm::length(offset);
  if (distance > sightRange) return false;
  if (distance < 1e-4f) return true;
  const glm::vec3 direction = offset / distance;
  // The cone is split to both sides: 120 degrees allows 60 either way. Rounding can push the dot
  // product just past 1, where acos has no result, hence the clamp.
  if (needsView && glm::degrees(std::acos(glm::clamp(glm::dot(direction, transform().forward()),
                                                     -1.0f, 1.0f))) > fieldOfView * 0.5f)
    return false;
  eng::RaycastHit hit;
  // No hit means a clear line. A hit still counts as sight when it belongs to the object looked
  // for.
  if (!eng::Physics::Raycast(from, direction, distance, hit, layers::EnemySight)) return true;
  return isWithin(*hit.object, object);
}

void EnemyAI::takeTarget(eng::GameObject& object, float height) {
  target = &object;
  targetEyeHeight = height;
  // The AI of an earlier target must not linger, or targetGone would judge the new target by it.
  targetAI.reset();
  knownTarget_ = &object;
  lastSeen_ = object.transform().position();
  lastSeenTime_ = world().time.gameTime;
  say(alertClip);
}

glm::vec3 EnemyAI::eye() const {
  return bodyMiddle(gameObject()) + kUp * eyeHeight;
}

glm::vec3 EnemyAI::aimPoint() const {
  return bodyMiddle(*target) + kUp * targetEyeHeight;
}

}  // namespace kit
