#pragma once
// Where soldiers can walk: a grid of square cells over the level's static geometry, baked on first
// use. A cell is walkable where a ray down its centre finds walkable ground with room above it for
// a standing soldier, clear of static geometry by the agent's radius. Neighbouring cells, diagonal
// ones included, connect when a character body can get from one to the other (steps no higher
// than maxStep, slopes no steeper than maxSlope). Enabled NavObstacles block the cells under their
// boxes; paths are A* searches over the open cells, pulled into straight runs.
//
// Static geometry: colliders without a rigid body, that are not character bodies or triggers, on
// the layers that are not the player's, soldiers', pickups' or dead bodies', and not under a
// NavObstacle (an obstacle, a door say, stands for its own geometry). Each cell holds one
// surface, the highest: the floor under an overhang is not walkable.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/world.h"

namespace eng {
class Collider;
}

namespace kit {

class GeometryBoxes;
class NavObstacle;

class NavigationGrid : public eng::WorldService {
 public:
  struct Settings {
    float cellSize = 0.5f;         // metres
    float agentRadius = 0.35f;     // metres kept clear of static geometry and obstacles
    float agentHeight = 1.8f;      // metres of room needed above the ground
    float maxStep = 0.3f;          // metres, as the soldiers' character bodies climb
    float maxSlope = 45;           // degrees
    int maxCells = 400000;         // a larger level is baked with coarser cells
    float reachSearchRadius = 20;  // metres round an unreachable end searched for the nearest cell
    int bakeThreads = 0;           // baking tiles at once; 0: the machine's threads, at most 8
  };

  explicit NavigationGrid(eng::World& world) : world_(world) {}

  // The cell settings take effect at the next bake.
  Settings settings;

  // The way from `from` to `to` as straight runs: the corners after `from`, the last one the end
  // (`to`, or the nearest open cell to it). True when that end is `to`; when nothing reaches `to`
  // (it is off the grid or cut off), false with the corners leading to the reachable open cell
  // nearest to it within settings.reachSearchRadius, or no corners when there is none.
  bool findPath(const glm::vec3& from, const glm::vec3& to, std::vector<glm::vec3>& corners);

  // The cell under `point` is walkable and not blocked by an obstacle.
  bool isOpen(const glm::vec3& point);
  // Bumped whenever obstacles change which cells are open: paths planned before may be wrong.
  uint64_t version() const { return version_; }
  // Drops the bake (static geometry changed); the next query bakes again.
  void invalidate() { baked_ = false; }
  int cellCount() const { return width_ * depth_; }
  // A fingerprint of the bake (baking first if due): the cells' layout, heights to the bit,
  // walkability and links. Two bakes that differ give different ones, barring a hash collision.
  uint64_t bakeDigest();

  // NavObstacle's own registration.
  void addObstacle(NavObstacle& obstacle);
  void removeObstacle(NavObstacle& obstacle);

  // Re-stamps the obstacles when one has moved or changed size.
  void physicsStep(float dt) override;
  void sceneUnloaded() override;

 private:
  // Neighbour directions: bit i of a cell's links is the way to (x + kDx[i], z + kDz[i]).
  static constexpr int kDx[8] = {1, -1, 0, 0, 1, -1, 1, -1};
  static constexpr int kDz[8] = {0, 0, 1, -1, 1, -1, -1, 1};
  static constexpr int kOpposite[8] = {1, 0, 3, 2, 5, 4, 7, 6};

  struct ObstacleEntry {
    eng::Ref<NavObstacle> obstacle;
    glm::mat4 stamped{0.0f};  // the pose and size it was stamped with
    glm::vec3 size{0.0f};
  };

  void ensureReady();
  // bake: navigation_grid_bake.cpp
  class Baker;
  void bake();
  GeometryBoxes geometryBoxes() const;
  std::optional<float> groundAt(const GeometryBoxes& boxes, float x, float z, glm::vec3* normal);
  // obstacles: navigation_grid.cpp
  void stampObstacles();
  void stamp(const NavObstacle& obstacle);
  void labelRegions();
  // search: navigation_grid_search.cpp
  bool search(int start, int goal, std::vector<int>& cells);
  int nearestOpen(const glm::vec3& point, int region, float radius) const;
  bool lineOpen(const glm::vec3& a, const glm::vec3& b) const;
  void pull(const glm::vec3& from, const std::vector<int>& cells, const glm::vec3& end,
            std::vector<glm::vec3>& corners) const;

  int cellAt(float x, float z) const;  // -1 off the grid
  glm::vec3 centreOf(int cell) const;
  bool open(int cell) const { return walkable_[cell] && blocked_[cell] == 0; }
  // A step from an open cell to its neighbour is possible now (diagonals cut no corners).
  bool linked(int cell, int direction) const;

  eng::World& world_;
  bool baked_ = false;
  float cell_ = 0.5f;
  glm::vec2 origin_{0.0f};  // the grid's corner at the lowest x and z
  int width_ = 0;           // cells along x
  int depth_ = 0;           // cells along z
  float top_ = 0;           // above every static collider, for the ground rays
  float bottom_ = 0;
  std::vector<float> height_;
  std::vector<uint8_t> walkable_;
  std::vector<uint8_t> links_;
  std::vector<uint8_t> blocked_;
  std::vector<uint8_t> stampedBefore_;  // blocked_ as the stamp before left it
  std::vector<int> region_;             // cells connected through open cells share one; -1 closed
  bool regionsStale_ = true;
  std::vector<ObstacleEntry> obstacles_;
  bool obstaclesStale_ = false;
  uint64_t version_ = 1;
  // Search scratch, one entry per cell; `visit_` tells this search's entries from older ones.
  std::vector<float> cost_;
  std::vector<int> cameFrom_;
  std::vector<uint32_t> visit_;
  std::vector<uint8_t> closed_;
  uint32_t searchStamp_ = 0;
};

}  // namespace kit
