#pragma once
// The navigation agents walking in a world, so that each can keep its distance from the others.
// Once per physics step, at the first question, it notes where every agent stands and sorts them
// into square cells; an agent then looks for neighbours in the cells round it alone, so the cost
// grows with the number of agents, not with its square.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/world.h"

namespace kit {

class NavAgent;

class AgentCrowd : public eng::WorldService {
 public:
  explicit AgentCrowd(eng::World& world) : world_(world) {}

  void add(NavAgent& agent);
  void remove(NavAgent& agent);

  // The horizontal push from where `agent` stands away from the other agents within `reach`
  // (metres, at most kMaxReach) of it, taken where they stood at the start of this step: the sum
  // over them of the unit direction away from each, weighted from 1 (same place) down to 0 (at
  // `reach`).
  glm::vec3 pushAway(const NavAgent& agent, float reach);

  static constexpr float kMaxReach = 2;  // metres: the cell size

 private:
  struct Entry {
    uint64_t cell;
    const NavAgent* agent;
    glm::vec2 position;  // x, z
  };
  void sort();
  static uint64_t cellKey(int32_t x, int32_t z);

  eng::World& world_;
  std::vector<eng::Ref<NavAgent>> agents_;  // those freed without leaving (an unload) read empty
  std::vector<Entry> entries_;              // sorted by cell, then by the agents' order in agents_
  uint64_t sortedAt_ = UINT64_MAX;          // the physics step the entries were taken at
};

}  // namespace kit
