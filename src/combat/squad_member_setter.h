#pragma once
// Hands a squad to its captain on creation: the captain's members become squadMembers' soldiers.
#include <vector>

#include "platform/runtime/component.h"

namespace squads {
class SquadCaptain;
class SquadFollower;
}  // namespace squads

class SquadMemberSetter : public eng::Component {
  ENGINE_CLASS(SquadMemberSetter, eng::Component)

  eng::Ref<squads::SquadCaptain> captain;
  std::vector<eng::Ref<squads::SquadFollower>> squadMembers;

  static void bind(eng::Binder<SquadMemberSetter>& b);

 protected:
  void onCreate() override;
};
