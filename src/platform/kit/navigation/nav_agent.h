#pragma once
// Walks its object's CharacterBody along a path on the navigation grid, under gravity, turning it
// to face the way it goes. Each physics step, while enabled and active, it heads for the path's
// next corner at `speed` and stops within stoppingDistance of the end. It plans again when the
// grid's obstacles change (a door opened or closed). A stopped or disabled agent keeps its
// destination and moves on from there when started again. While it walks it keeps `separation`
// from the other agents, steering away from those nearer, so a crowd heading for one place
// spreads out instead of packing together.
#include <glm/glm.hpp>
#include <vector>

#include "platform/runtime/component.h"

namespace eng {
class CharacterBody;
}

namespace kit {

class NavAgent : public eng::Component {
  ENGINE_CLASS(NavAgent, eng::Component)

  float speed = 3.5f;             // metres per second
  float turnSpeed = 540;          // degrees per second
  float stoppingDistance = 0.3f;  // metres from the end of the path that count as there
  float gravity = 20;             // metres per second²
  bool isStopped = false;         // holds still, keeping the path
  bool updateRotation = true;     // turns the object to face where it walks
  float separation = 1.6f;        // metres between agents' centres it keeps while walking; 0 none

  // Plans the way to `destination`; false when no path gets there (the agent then goes as near
  // as it can). A destination within replanDistance of the current one keeps the current path.
  bool SetDestination(glm::vec3 destination);
  void ResetPath();
  float replanDistance = 0.5f;  // metres

  bool hasDestination() const { return hasDestination_; }
  glm::vec3 destination() const { return destination_; }
  // The planned path ends at the destination (not just as near as it gets).
  bool pathComplete() const { return complete_; }
  // At the end of its path: there (pathComplete) or as near as it gets.
  bool atPathEnd() const { return hasDestination_ && next_ >= corners_.size(); }
  bool reachedDestination() const { return atPathEnd() && complete_; }
  // Horizontal metres per second of the last step.
  glm::vec3 velocity() const { return velocity_; }

  static void bind(eng::Binder<NavAgent>& b);

 protected:
  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onPhysicsStep() override;

 private:
  void plan();
  glm::vec3 walk(float dt);
  glm::vec3 keepApart(const glm::vec3& walking);

  eng::Ref<eng::CharacterBody> body_;
  std::vector<glm::vec3> corners_;
  size_t next_ = 0;  // the corner it heads for
  glm::vec3 destination_{0};
  bool hasDestination_ = false;
  bool complete_ = false;
  uint64_t plannedVersion_ = 0;  // the grid's version the path was planned on
  float fallSpeed_ = 0;          // metres per second, downwards
  glm::vec3 velocity_{0};
};

}  // namespace kit
