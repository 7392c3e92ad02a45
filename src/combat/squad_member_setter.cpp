/*
 * Rebuilds the captain's member list at creation, making squadMembers the only source of the
 * squad. Order is kept; empty references and followers without an EnemyAI are left out.
 */
#include "combat/squad_member_setter.h"

#include "platform/kit/enemies/enemy_ai.h"
#include "platform/squads/squad_captain.h"
#include "platform/squads/squad_follower.h"

ENGINE_REGISTER(SquadMemberSetter)

void SquadMemberSetter::bind(eng::Binder<SquadMemberSetter>& b) {
  b.field("captain", &SquadMemberSetter::captain);
  b.field("squadMembers", &SquadMemberSetter::squadMembers);
}

// The captain's list holds soldiers: each follower's own EnemyAI.
void SquadMemberSetter::onCreate() {
  squads::SquadCaptain& leader = *captain;
  // Members already on the captain's list are dropped, not added to.
  leader.members.clear();
  for (const eng::Ref<squads::SquadFollower>& member : squadMembers)
    if (const squads::SquadFollower* follower = member.get())
      if (auto* ai = follower->getComponent<kit::EnemyAI>()) leader.members.emplace_back(ai);
}
