#pragma once
// Walking the player with the move stick along a way found on the kit's navigation grid, round
// walls rather than into them, the way walk-to and hunt do. Each frame steer() pushes the stick
// towards the next corner of the way; the way is planned again when the grid's obstacles change
// (a door opened) or when the player has made no headway for a while (something not on the grid,
// a soldier say, stood in it).
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "app/console/session.h"
#include "platform/runtime/handle.h"

namespace kit {
class NavigationGrid;
}

namespace app {

class PathWalk {
 public:
  // Walks the player's object at `stick` (below the sprint threshold for a walking pace).
  PathWalk(Session& s, eng::GameObject& player, float stick);

  // Plans the way from the player's feet to `to`. False when no way gets there: the planned way
  // then leads as near as the walkable ground gets (reachEnd), or nowhere when the player stands
  // off the grid.
  bool plan(const glm::vec3& to);
  // Where the planned way ends; the destination when the way gets there.
  glm::vec3 reachEnd() const { return end_; }
  glm::vec3 destination() const { return destination_; }
  bool hasWay() const { return !corners_.empty(); }
  // Sets the move stick for the coming frame, towards the next corner; eases off within a metre
  // of the end, and heads straight for the destination past the way's last corner. Call once a
  // frame before the step.
  void steer();
  // Metres from the feet to the destination, across the ground.
  float distanceLeft() const;

 private:
  glm::vec3 feet() const;

  Session& s_;
  kit::NavigationGrid& grid_;
  eng::Ref<eng::GameObject> player_;
  float stick_;
  glm::vec3 destination_{0};
  glm::vec3 end_{0};
  std::vector<glm::vec3> corners_;
  size_t next_ = 0;
  uint64_t plannedVersion_ = 0;
  glm::vec3 lastHeadway_{0};  // where the feet were when headway was last checked
  float sinceHeadway_ = 0;    // seconds since then
};

}  // namespace app
