// Searching the navigation grid: A* over open cells with diagonal moves, straight-line tests over
// the cells a segment crosses, and pulling a cell path into straight runs.
#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/kit/navigation/navigation_grid.h"

namespace kit {

namespace {

constexpr float kDiagonal = 1.41421356f;

// Octile distance in cells: the length of the shortest 8-way path on an empty grid.
float octile(int dx, int dz) {
  dx = std::abs(dx);
  dz = std::abs(dz);
  return static_cast<float>(std::max(dx, dz)) +
         (kDiagonal - 1) * static_cast<float>(std::min(dx, dz));
}

}  // namespace

bool NavigationGrid::search(int start, int goal, std::vector<int>& cells) {
  cells.clear();
  if (nodes_.size() != static_cast<size_t>(cellCount())) nodes_.assign(cellCount(), SearchNode{});
  searchStamp_ += 2;
  if (searchStamp_ == 0) {  // the stamps wrapped: forget every old node
    for (SearchNode& node : nodes_) node.visit = 0;
    searchStamp_ = 2;
  }
  const uint32_t seen = searchStamp_, expanded = searchStamp_ + 1;
  const int gx = goal % width_, gz = goal / width_;
  frontier_.clear();
  nodes_[start] = {0, -1, seen};
  frontier_.push(octile(start % width_ - gx, start / width_ - gz), start);
  while (!frontier_.empty()) {
    const int cell = frontier_.pop();
    SearchNode& node = nodes_[cell];
    if (node.visit == expanded) continue;
    node.visit = expanded;
    if (cell == goal) {
      for (int c = goal; c >= 0; c = nodes_[c].cameFrom) cells.push_back(c);
      std::reverse(cells.begin(), cells.end());
      return true;
    }
    const int toGoalX = cell % width_ - gx, toGoalZ = cell / width_ - gz;
    for (unsigned moves = moves_[cell]; moves != 0; moves &= moves - 1) {
      const int d = std::countr_zero(moves);
      const int next = cell + kDx[d] + kDz[d] * width_;
      const float cost = node.cost + (d < 4 ? 1.0f : kDiagonal);
      SearchNode& neighbour = nodes_[next];
      if (neighbour.visit == expanded || (neighbour.visit == seen && cost >= neighbour.cost))
        continue;
      neighbour = {cost, cell, seen};
      frontier_.push(cost + octile(toGoalX + kDx[d], toGoalZ + kDz[d]), next);
    }
  }
  return false;
}

// The open cell (of `region`, when not -1) nearest to `point` within `radius`, searching square
// rings outwards; -1 when there is none.
int NavigationGrid::nearestOpen(const glm::vec3& point, int region, float radius) const {
  if (width_ == 0) return -1;
  const int px = static_cast<int>(std::floor((point.x - origin_.x) / cell_));
  const int pz = static_cast<int>(std::floor((point.z - origin_.y) / cell_));
  const int rings = static_cast<int>(std::ceil(radius / cell_));
  int best = -1;
  float bestDistance = INFINITY;
  for (int ring = 0; ring <= rings; ++ring) {
    for (int z = pz - ring; z <= pz + ring; ++z)
      for (int x = px - ring; x <= px + ring;
           x += (z == pz - ring || z == pz + ring) ? 1 : 2 * ring) {
        if (x < 0 || z < 0 || x >= width_ || z >= depth_) {
          if (ring == 0) break;
          continue;
        }
        const int cell = x + z * width_;
        if (!open(cell) || (region >= 0 && region_[cell] != region)) continue;
        const glm::vec3 c = centreOf(cell);
        const float distance = glm::length(glm::vec2(c.x - point.x, c.z - point.z));
        if (distance < bestDistance) {
          bestDistance = distance;
          best = cell;
        }
      }
    // A cell of a later ring can be nearer than one of this ring only by less than a cell.
    if (best >= 0 && bestDistance <= ring * cell_) break;
  }
  return bestDistance <= radius + cell_ ? best : -1;
}

// Every cell the segment crosses (both at a corner crossing) is open, and each step between them
// is one a character body can take.
bool NavigationGrid::lineOpen(const glm::vec3& a, const glm::vec3& b) const {
  const glm::vec2 p((a.x - origin_.x) / cell_, (a.z - origin_.y) / cell_);
  const glm::vec2 q((b.x - origin_.x) / cell_, (b.z - origin_.y) / cell_);
  int x = static_cast<int>(std::floor(p.x)), z = static_cast<int>(std::floor(p.y));
  const int endX = static_cast<int>(std::floor(q.x)), endZ = static_cast<int>(std::floor(q.y));
  auto inside = [&](int cx, int cz) { return cx >= 0 && cz >= 0 && cx < width_ && cz < depth_; };
  if (!inside(x, z) || !inside(endX, endZ) || !open(x + z * width_)) return false;
  const glm::vec2 delta = q - p;
  const int stepX = delta.x > 0 ? 1 : -1, stepZ = delta.y > 0 ? 1 : -1;
  // Distance along the segment (0..1) to the next vertical and horizontal cell border.
  const float spanX = delta.x != 0 ? std::abs(1 / delta.x) : INFINITY;
  const float spanZ = delta.y != 0 ? std::abs(1 / delta.y) : INFINITY;
  float nextX = delta.x != 0 ? (stepX > 0 ? (x + 1 - p.x) : (p.x - x)) * spanX : INFINITY;
  float nextZ = delta.y != 0 ? (stepZ > 0 ? (z + 1 - p.y) : (p.y - z)) * spanZ : INFINITY;
  const int dirX = stepX > 0 ? 0 : 1, dirZ = stepZ > 0 ? 2 : 3;
  constexpr float kCornerTolerance = 1e-4f;
  while (x != endX || z != endZ) {
    const int cell = x + z * width_;
    if (std::abs(nextX - nextZ) < kCornerTolerance) {
      // Through a corner: both side cells must be passable as well as the diagonal step.
      if (!linked(cell, dirX) || !linked(cell, dirZ)) return false;
      const int diagonal = stepX > 0 ? (stepZ > 0 ? 4 : 6) : (stepZ > 0 ? 7 : 5);
      if (!linked(cell, diagonal)) return false;
      x += stepX;
      z += stepZ;
      nextX += spanX;
      nextZ += spanZ;
    } else if (nextX < nextZ) {
      if (!linked(cell, dirX)) return false;
      x += stepX;
      nextX += spanX;
    } else {
      if (!linked(cell, dirZ)) return false;
      z += stepZ;
      nextZ += spanZ;
    }
    if (nextX > 1 + kCornerTolerance && nextZ > 1 + kCornerTolerance && (x != endX || z != endZ))
      return false;  // numerical drift past the end
  }
  return true;
}

// From `from`, skips every cell of the path that a straight run reaches without leaving open
// cells; the cells where runs must turn become the corners.
void NavigationGrid::pull(const glm::vec3& from, const std::vector<int>& cells,
                          const glm::vec3& end, std::vector<glm::vec3>& corners) const {
  glm::vec3 anchor = from;
  size_t reached = 0;  // the last cell known to be reachable straight from the anchor
  for (size_t i = 1; i < cells.size(); ++i) {
    const glm::vec3 target = i + 1 == cells.size() ? end : centreOf(cells[i]);
    if (lineOpen(anchor, target)) {
      reached = i;
      continue;
    }
    anchor = centreOf(cells[reached]);
    corners.push_back(anchor);
    reached = i;
  }
  corners.push_back(end);
}

}  // namespace kit
