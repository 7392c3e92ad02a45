/*
 * Answers pushAway from a sorted snapshot of agent positions. The snapshot is retaken when the
 * physics step count has moved on, or when add or remove has reset sortedAt_ to UINT64_MAX, a
 * value that stands for no step.
 */
#include "platform/kit/navigation/agent_crowd.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/navigation/nav_agent.h"

namespace kit {

namespace {

// Rounds down, not towards zero: -0.5 falls in cell -1 and 0.5 in cell 0, where truncation would
// put both in 0.
int32_t cellOf(float coordinate) {
  return static_cast<int32_t>(std::floor(coordinate / AgentCrowd::kMaxReach));
}

}  // namespace

void AgentCrowd::add(NavAgent& agent) {
  agents_.emplace_back(&agent);
  sortedAt_ = UINT64_MAX;
}

void AgentCrowd::remove(NavAgent& agent) {
  std::erase_if(agents_, [&](const eng::Ref<NavAgent>& a) { return a.get() == &agent; });
  sortedAt_ = UINT64_MAX;
}

// Ordered as (x, z) are, so that the cells of a row lie together.
uint64_t AgentCrowd::cellKey(int32_t x, int32_t z) {
  // Shifts signed cells into unsigned order: -1 becomes 0x7fffffff and 0 becomes 0x80000000, so
  // negative cells sort first.
  constexpr uint32_t kOffset = 0x80000000u;
  return (static_cast<uint64_t>(static_cast<uint32_t>(x) + kOffset) << 32) |
         (static_cast<uint32_t>(z) + kOffset);
}

void AgentCrowd::sort() {
  entries_.clear();
  std::erase_if(agents_, [](const eng::Ref<NavAgent>& a) { return !a; });
  for (const eng::Ref<NavAgent>& agent : agents_) {
    const glm::vec3 p = agent->transform().position();
    entries_.push_back({cellKey(cellOf(p.x), cellOf(p.z)), agent.get(), {p.x, p.z}});
  }
  // Being stable, it adds up the pushes within a cell in the order of agents_, which keeps the
  // rounding repeatable.
  std::stable_sort(entries_.begin(), entries_.end(),
                   [](const Entry& a, const Entry& b) { return a.cell < b.cell; });
  sortedAt_ = world_.time.physicsSteps;
}

glm::vec3 AgentCrowd::pushAway(const NavAgent& agent, float reach) {
  if (sortedAt_ != world_.time.physicsSteps) sort();
  // A longer reach would need cells beyond the three by three searched below.
  reach = std::min(reach, kMaxReach);
  const glm::vec3 at = agent.transform().position();
  const glm::vec2 from(at.x, at.z);
  glm::vec2 push(0);
  const int32_t cx = cellOf(from.x), cz = cellOf(from.y);
  for (int32_t x = cx - 1; x <= cx + 1; ++x) {
    // The three cells of this row round it, one run of entries.
    const uint64_t last = cellKey(x, cz + 1);
    auto it = std::lower_bound(entries_.begin(), entries_.end(), cellKey(x, cz - 1),
                               [](const Entry& e, uint64_t k) { return e.cell < k; });
    for (; it != entries_.end() && it->cell <= last; ++it) {
      if (it->agent == &agent) continue;
      const glm::vec2 offset = from - it->position;
      const float distance = glm::length(offset);
      // Agents in the same spot give no direction, and dividing by their distance would spoil the
      // sum.
      if (distance >= reach || distance < 1e-4f) continue;
      // With a reach of 1.6, a neighbour 0.4 away weighs 1.2 / 1.6 = 0.75.
      push += offset / distance * ((reach - distance) / reach);
    }
  }
  return {push.x, 0, push.y};
}

}  // namespace kit
