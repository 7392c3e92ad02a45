#pragma once
// Leads a squad of soldiers. Each member gets a SquadFollower (added when it has none) that keeps
// it at its place in a V behind the captain, `spacing` metres apart, unless the follower already
// has a place of its own. The members are handed out again whenever the list changes.
#include <vector>

#include "platform/runtime/component.h"

namespace kit {
class EnemyAI;
}

namespace squads {

class SquadCaptain : public eng::Component {
  ENGINE_CLASS(SquadCaptain, eng::Component)

  std::vector<eng::Ref<kit::EnemyAI>> members;
  float spacing = 2;  // metres

  // The place of the member at `index`, in the captain's space (x right, z ahead).
  glm::vec3 formationPlace(int index) const;

  static void bind(eng::Binder<SquadCaptain>& b);

 protected:
  void onFrame() override;

 private:
  void assignMembers();

  std::vector<eng::Ref<kit::EnemyAI>> assigned_;  // the list as last handed out
};

}  // namespace squads
