/*
 * Polls at followInterval rather than each frame: shares the captain's target first, then orders
 * the EnemyAI back to its place if it has strayed. Without a captain the place is simply where the
 * soldier stands.
 */
#include "platform/squads/squad_follower.h"

#include "platform/kit/enemies/enemy_ai.h"
#include "platform/squads/squad_captain.h"

ENGINE_REGISTER(squads::SquadFollower)

namespace squads {

void SquadFollower::bind(eng::Binder<SquadFollower>& b) {
  b.field("captain", &SquadFollower::captain).optional();
  b.field("offset", &SquadFollower::offset);
  b.field("followInterval", &SquadFollower::followInterval);
  b.field("slack", &SquadFollower::slack);
  b.field("runDistance", &SquadFollower::runDistance);
  b.method("place", &SquadFollower::place);
}

void SquadFollower::onCreate() {
  ai_ = getComponent<kit::EnemyAI>();
}

glm::vec3 SquadFollower::place() const {
  if (!captain) return transform().position();
  // The 1 in w applies the captain's translation as well, so the place turns and moves with the
  // captain.
  return glm::vec3(captain->transform().worldMatrix() * glm::vec4(offset, 1));
}

void SquadFollower::onFrame() {
  const double now = world().time.gameTime;
  if (now < nextFollow_) return;
  // Set before the checks below, so a failed attempt also waits a full interval.
  nextFollow_ = now + followInterval;
  kit::EnemyAI* ai = ai_.get();
  const SquadCaptain* lead = captain.get();
  const auto* leader = lead ? lead->getComponent<kit::EnemyAI>() : nullptr;
  if (!ai || !ai->isActiveAndEnabled() || !leader || !leader->isActiveAndEnabled()) return;
  if (leader->target && !ai->target) {
    ai->target = leader->target;
    ai->targetEyeHeight = leader->targetEyeHeight;
    ai->targetAI = leader->targetAI;
  }
  if (ai->state == kit::EnemyState::Hunt || ai->state == kit::EnemyState::Attack) return;
  const glm::vec3 to = place();
  const float distance = glm::distance(to, transform().position());
  // With the defaults, 0.8 m off stays put, 3 m walks and 5 m runs.
  if (distance > slack) ai->MoveTo(to, distance > runDistance);
}

}  // namespace squads
