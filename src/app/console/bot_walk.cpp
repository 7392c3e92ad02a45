/*
 * Turns a way across the navigation grid into move stick input, frame by frame. plan stores the
 * destination, the corners and the grid version it saw; steer checks these, plans again if needed
 * and pushes towards the next corner. Progress is measured without height.
 */
#include "app/console/bot_walk.h"

#include <algorithm>

#include "platform/kit/navigation/navigation_grid.h"
#include "platform/kit/player/touch_input.h"
#include "platform/runtime/world.h"

namespace app {

namespace {

constexpr float kCornerReach = 0.3f;      // metres from a corner that count as there
constexpr float kSlowDownDistance = 1;    // metres: closer to the end than this, the stick eases
constexpr float kHeadwayInterval = 1;     // seconds between headway checks
constexpr float kHeadwayDistance = 0.2f;  // metres the feet must cover in that time

float across(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

PathWalk::PathWalk(Session& s, eng::GameObject& player, float stick)
    : s_(s), grid_(s.world.service<kit::NavigationGrid>()), player_(&player), stick_(stick) {}

glm::vec3 PathWalk::feet() const {
  return player_ ? player_->transform().position() : glm::vec3(0);
}

float PathWalk::distanceLeft() const {
  return across(feet(), destination_);
}

bool PathWalk::plan(const glm::vec3& to) {
  destination_ = to;
  const bool arrives = grid_.findPath(feet(), to, corners_);
  end_ = corners_.empty() ? feet() : corners_.back();
  next_ = 0;
  plannedVersion_ = grid_.version();
  lastHeadway_ = feet();
  sinceHeadway_ = 0;
  return arrives;
}

void PathWalk::steer() {
  if (!player_) return;
  sinceHeadway_ += s_.options.frameTime;
  if (grid_.version() != plannedVersion_ || sinceHeadway_ >= kHeadwayInterval) {
    // After a second, 0.1 m covered means a new plan, while 0.5 m only restarts the measurement
    // from the present position.
    if (grid_.version() != plannedVersion_ || across(feet(), lastHeadway_) < kHeadwayDistance)
      plan(destination_);
    lastHeadway_ = feet();
    sinceHeadway_ = 0;
  }
  // Taken after a possible new plan, which resets next_. Several corners within reach can be
  // passed in one frame.
  const glm::vec3 here = feet();
  while (next_ < corners_.size() && across(here, corners_[next_]) <= kCornerReach) ++next_;
  const glm::vec3 corner = next_ < corners_.size() ? corners_[next_] : destination_;
  glm::vec3 way = corner - here;
  way.y = 0;
  const float length = glm::length(way);
  if (length < 1e-4f) {
    kit::TouchInput::SetMoveStick(glm::vec2(0));
    return;
  }
  const glm::vec3 direction = way / length;
  // With 0.5 m left the strength is 0.5, if stick_ allows it. The floor of 0.3 keeps the player
  // moving near the end.
  const float strength =
      std::min(stick_, std::max(0.3f, across(here, destination_) / kSlowDownDistance));
  const eng::Transform& body = player_->transform();
  // The stick is relative to the body, so the world direction is projected onto its right and
  // forward axes.
  kit::TouchInput::SetMoveStick(
      glm::vec2(glm::dot(direction, body.right()), glm::dot(direction, body.forward())) * strength);
}

}  // namespace app
