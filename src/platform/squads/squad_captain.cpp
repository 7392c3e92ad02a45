/*
 * Compares the member list each frame with the copy last handed out and, on a difference, gives
 * each usable member a follower that points back here. From then on the followers do the moving in
 * their own frames; the captain sends no orders itself.
 */
#include "platform/squads/squad_captain.h"

#include "platform/kit/enemies/enemy_ai.h"
#include "platform/squads/squad_follower.h"

ENGINE_REGISTER(squads::SquadCaptain)

namespace squads {

void SquadCaptain::bind(eng::Binder<SquadCaptain>& b) {
  b.field("members", &SquadCaptain::members);
  b.field("spacing", &SquadCaptain::spacing);
  b.method("formationPlace", &SquadCaptain::formationPlace);
}

glm::vec3 SquadCaptain::formationPlace(int index) const {
  const float row =
      static_cast<float>(index / 2 + 1);  // NOLINT(bugprone-integer-division): two to a row
  const float side = index % 2 == 0 ? -1.0f : 1.0f;
  // With spacing 2, index 0 gets (-1.5, 0, -2), index 1 (1.5, 0, -2) and index 2 (-3, 0, -4).
  return {side * 0.75f * spacing * row, 0, -spacing * row};
}

void SquadCaptain::onFrame() {
  if (members != assigned_) assignMembers();
}

void SquadCaptain::assignMembers() {
  assigned_ = members;
  for (size_t i = 0; i < members.size(); ++i) {
    kit::EnemyAI* member = members[i].get();
    if (!member || &member->gameObject() == &gameObject()) continue;
    auto* follower = member->getComponent<SquadFollower>();
    if (!follower) follower = member->gameObject().addComponent<SquadFollower>();
    follower->captain = this;
    // A zero offset counts as unset, so a place given earlier survives a new list.
    if (follower->offset == glm::vec3(0)) follower->offset = formationPlace(static_cast<int>(i));
  }
}

}  // namespace squads
