#pragma once
// Keeps a soldier at its place near its squad captain: every followInterval seconds, while its own
// fight leaves it free (idle, patrolling or travelling) and it is farther than `slack` from its
// place, it sends its EnemyAI there, running when farther than runDistance. When the captain has a
// target and the follower none, the follower takes it up.
#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace kit {
class EnemyAI;
}

namespace squads {

class SquadCaptain;

class SquadFollower : public eng::Component {
  ENGINE_CLASS(SquadFollower, eng::Component)

  eng::Ref<SquadCaptain> captain;
  glm::vec3 offset{0};          // its place, in the captain's space (x right, z ahead), metres
  float followInterval = 0.5f;  // seconds
  float slack = 1;              // metres
  float runDistance = 4;        // metres

  // Where its place is now, in the world.
  glm::vec3 place() const;

  static void bind(eng::Binder<SquadFollower>& b);

 protected:
  void onCreate() override;
  void onFrame() override;

 private:
  eng::Ref<kit::EnemyAI> ai_;
  double nextFollow_ = 0;  // game time
};

}  // namespace squads
