/*
 * Combines the baked cells with the current obstacles and finds paths over the result. Stale flags
 * mark what is out of date, and ensureReady rebuilds it in order of dependence before a query is
 * answered. physicsStep notices obstacles that moved, changed size or vanished and stamps them
 * again, which raises version_; NavAgent compares that number to know when to plan anew.
 */
#include "platform/kit/navigation/navigation_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/navigation/nav_obstacle.h"

namespace kit {

// The order matters: stamping decides which cells are open, moves are derived from that, and
// stamping may mark the regions stale. Setting movesStale_ after a bake also spares stampObstacles
// from patching moves that are about to be rebuilt whole.
void NavigationGrid::ensureReady() {
  if (!baked_) {
    bake();
    obstaclesStale_ = true;
    movesStale_ = true;
  }
  if (obstaclesStale_) stampObstacles();
  if (movesStale_) refreshMoves();
  if (regionsStale_) labelRegions();
}

int NavigationGrid::cellAt(float x, float z) const {
  // Rounding down gives points just before the origin a negative cell, which the check below
  // rejects; truncation would place them in cell 0.
  const int cx = static_cast<int>(std::floor((x - origin_.x) / cell_));
  const int cz = static_cast<int>(std::floor((z - origin_.y) / cell_));
  if (cx < 0 || cz < 0 || cx >= width_ || cz >= depth_) return -1;
  return cx + cz * width_;
}

glm::vec3 NavigationGrid::centreOf(int cell) const {
  // Undoes cellAt's row-major index: with a width of 10, cell 23 is column 3 of row 2.
  const int cx = cell % width_, cz = cell / width_;
  return {origin_.x + (cx + 0.5f) * cell_, height_[cell], origin_.y + (cz + 0.5f) * cell_};
}

bool NavigationGrid::isOpen(const glm::vec3& point) {
  ensureReady();
  const int cell = cellAt(point.x, point.z);
  return cell >= 0 && open(cell);
}

// False does not always mean there is no path: when the target is out of reach, corners still lead
// to the nearest cell found. They stay empty when no usable start or goal turns up, or when the
// search fails.
bool NavigationGrid::findPath(const glm::vec3& from, const glm::vec3& to,
                              std::vector<glm::vec3>& corners) {
  corners.clear();
  ensureReady();
  int start = cellAt(from.x, from.z);
  // Someone pressed against a wall or a closed door may stand in a cell that is not open, so the
  // path starts from an open one nearby.
  if (start < 0 || !open(start)) start = nearestOpen(from, -1, 2 * settings.agentRadius + cell_);
  if (start < 0) return false;
  int goal = cellAt(to.x, to.z);
  // Comparing region labels shows whether the goal can be reached without running a search.
  bool reachesTarget = goal >= 0 && open(goal) && region_[goal] == region_[start];
  if (!reachesTarget) {
    // The target itself may sit just inside the margin kept from walls: a cell within reach of it
    // still counts as getting there.
    goal = nearestOpen(to, region_[start], settings.reachSearchRadius);
    // The replacement goal is sought in the start's own region, so that a path to it exists.
    if (goal < 0) return false;
    const glm::vec3 end = centreOf(goal);
    reachesTarget =
        glm::length(glm::vec2(end.x - to.x, end.z - to.z)) <= settings.agentRadius + cell_;
  }
  // The path ends at the exact target when the goal is the target's own cell, and at the cell's
  // centre otherwise.
  const glm::vec3 end =
      goal == cellAt(to.x, to.z) ? glm::vec3(to.x, height_[goal], to.z) : centreOf(goal);
  // A clear straight line needs neither the search nor the pulling.
  if (lineOpen(from, end)) {
    corners.push_back(end);
    return reachesTarget;
  }
  if (!search(start, goal, cells_)) return false;
  pull(from, cells_, end, corners);
  return reachesTarget;
}

// ---- obstacles

void NavigationGrid::addObstacle(NavObstacle& obstacle) {
  // Only marks the change, so several obstacles joining together cost one stamping.
  obstacles_.push_back({&obstacle});
  obstaclesStale_ = true;
}

void NavigationGrid::removeObstacle(NavObstacle& obstacle) {
  std::erase_if(obstacles_, [&](const ObstacleEntry& e) { return e.obstacle.get() == &obstacle; });
  obstaclesStale_ = true;
}

void NavigationGrid::physicsStep(float) {
  const size_t before = obstacles_.size();
  // Obstacles destroyed without removeObstacle must go before the loop below dereferences the
  // entries; a shorter list means their cells have to open again.
  std::erase_if(obstacles_, [](const ObstacleEntry& e) { return !e.obstacle; });
  if (obstacles_.size() != before) obstaclesStale_ = true;
  for (const ObstacleEntry& e : obstacles_)
    if (e.obstacle->transform().worldMatrix() != e.stamped || e.obstacle->size != e.size)
      obstaclesStale_ = true;
  // Before the first bake there are no cells to stamp, so the flag waits for ensureReady.
  if (obstaclesStale_ && baked_) stampObstacles();
}

void NavigationGrid::sceneUnloaded() {
  baked_ = false;
  obstacles_.clear();
  // With no width or depth, cellAt returns -1 for any point until the next bake.
  width_ = depth_ = 0;
}

void NavigationGrid::stampObstacles() {
  obstaclesStale_ = false;
  // The old counts are kept for the comparison below. They also give the new array its size, so
  // blocked_ must already have an entry for each cell.
  stampedBefore_.swap(blocked_);
  blocked_.assign(stampedBefore_.size(), 0);
  for (ObstacleEntry& e : obstacles_) {
    e.stamped = e.obstacle->transform().worldMatrix();
    e.size = e.obstacle->size;
    stamp(*e.obstacle);
  }
  // Regions and moves follow only which cells are open: a door sliding within the cells it
  // already shuts leaves them as they were, and the flood fill over the whole grid is not run
  // again. A cell's moves depend on the cells round it alone.
  for (size_t cell = 0; cell < blocked_.size(); ++cell) {
    // Only a change between zero and non-zero counts: going from 1 to 2 obstacles leaves the cell
    // shut.
    if ((blocked_[cell] == 0) == (stampedBefore_[cell] == 0)) continue;
    regionsStale_ = true;
    // The new counts are complete by now, so neighbours not yet compared are already read in their
    // new state.
    if (!movesStale_) refreshMovesAround(static_cast<int>(cell));
  }
  // Rises with each stamping, even one that opens or shuts nothing.
  ++version_;
}

uint8_t NavigationGrid::movesOf(int cell) const {
  uint8_t moves = 0;
  for (int d = 0; d < 8; ++d) {
    // The neighbour's index is not range-checked below, so links_ must hold no bit for a step off
    // the grid.
    if (!(links_[cell] >> d & 1)) continue;
    const int dx = kDx[d], dz = kDz[d] * width_;
    // For d of 4 and up, the two cells beside the step must be open as well, so that a path does
    // not cut across the corner of a blocked cell.
    if (open(cell + dx + dz) && (d < 4 || (open(cell + dx) && open(cell + dz)))) moves |= 1 << d;
  }
  return moves;
}

void NavigationGrid::refreshMoves() {
  movesStale_ = false;
  moves_.resize(static_cast<size_t>(cellCount()));
  for (int cell = 0; cell < cellCount(); ++cell) moves_[cell] = movesOf(cell);
}

void NavigationGrid::refreshMovesAround(int cell) {
  const int cx = cell % width_, cz = cell / width_;
  // The clamps keep the block inside the grid: a cell in the grid's corner refreshes 4 entries, an
  // inner one 9.
  for (int z = std::max(0, cz - 1); z <= std::min(depth_ - 1, cz + 1); ++z)
    for (int x = std::max(0, cx - 1); x <= std::min(width_ - 1, cx + 1); ++x)
      moves_[x + z * width_] = movesOf(x + z * width_);
}

// Blocks the cells whose centres lie within the agents' radius of the box's footprint.
void NavigationGrid::stamp(const NavObstacle& obstacle) {
  if (width_ == 0) return;
  const glm::mat4 toWorld = obstacle.transform().worldMatrix();
  const glm::vec3 half = obstacle.size * 0.5f;
  glm::vec2 low(INFINITY), high(-INFINITY);
  // The three bits of corner pick the sides: 5 is binary 101, so +x, -y, +z.
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 local =
        obstacle.center + glm::vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                    corner & 4 ? half.z : -half.z);
    const glm::vec3 p = toWorld * glm::vec4(local, 1);
    low = glm::min(low, glm::vec2(p.x, p.z));
    high = glm::max(high, glm::vec2(p.x, p.z));
  }
  const float margin = settings.agentRadius;
  // Testing in the box's own space fits a turned box exactly; the world bounds above only limit
  // which cells are visited.
  const glm::mat4 toLocal = glm::inverse(toWorld);
  // The margin in the box's own units, along its x and z axes.
  const glm::vec3 scale(glm::length(glm::vec3(toWorld[0])), glm::length(glm::vec3(toWorld[1])),
                        glm::length(glm::vec3(toWorld[2])));
  // With a half size of 1, a scale of 2 and a margin of 0.4, the reach is 1.2 box units, or 2.4
  // metres. The lower bound on scale avoids dividing by zero.
  const glm::vec3 reach = half + glm::vec3(margin) / glm::max(scale, glm::vec3(1e-6f));
  const int x0 = std::max(0, static_cast<int>(std::floor((low.x - margin - origin_.x) / cell_)));
  const int x1 = std::min(width_ - 1, static_cast<int>((high.x + margin - origin_.x) / cell_));
  const int z0 = std::max(0, static_cast<int>(std::floor((low.y - margin - origin_.y) / cell_)));
  const int z1 = std::min(depth_ - 1, static_cast<int>((high.y + margin - origin_.y) / cell_));
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      const int cell = x + z * width_;
      const glm::vec3 local = glm::vec3(toLocal * glm::vec4(centreOf(cell), 1)) - obstacle.center;
      // A count, not a flag, so overlapping obstacles add up. The cap keeps it from running over
      // to 0, which would read as open.
      if (std::abs(local.x) <= reach.x && std::abs(local.z) <= reach.z && blocked_[cell] < 255)
        ++blocked_[cell];
    }
}

// Flood fill over open cells: two cells share a region when a path joins them.
void NavigationGrid::labelRegions() {
  regionsStale_ = false;
  std::fill(region_.begin(), region_.end(), -1);
  // An explicit stack, since recursion could go as deep as a region has cells.
  std::vector<int> pending;
  int next = 0;
  for (int seed = 0; seed < cellCount(); ++seed) {
    if (!open(seed) || region_[seed] >= 0) continue;
    region_[seed] = next;
    pending.push_back(seed);
    while (!pending.empty()) {
      const int cell = pending.back();
      pending.pop_back();
      for (int d = 0; d < 8; ++d) {
        if (!linked(cell, d)) continue;
        const int other = cell + kDx[d] + kDz[d] * width_;
        if (region_[other] < 0) {
          // Labelled when pushed, not when popped, so a cell enters pending only once.
          region_[other] = next;
          pending.push_back(other);
        }
      }
    }
    // Labels run from 0, and cells that are not open keep -1.
    ++next;
  }
}

}  // namespace kit
