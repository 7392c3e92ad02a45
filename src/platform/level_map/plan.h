#pragma once
// What a level map shows, read from a loaded world: the footprints of colliders seen from above
// and the marked things (the player's start, soldiers, spawners, devices, pickups) with their
// routes and sight lines. Positions are world X and Z in metres; north is +Z.
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <vector>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace level_map {

enum class Fill { Solid, Trigger, Water };

// A collider seen from above: one or more polygons (a mesh has one a triangle).
struct Footprint {
  std::vector<std::vector<glm::vec2>> polygons;
  float top = 0;  // highest world height, metres
  int layer = 0;
  Fill fill = Fill::Solid;
  std::string label;   // triggers and water only: the object's name
  bool later = false;  // inactive now; enters play later
};

enum class MarkerKind {
  PlayerStart,
  Enemy,
  Drone,
  Spawner,
  SpawnPoint,
  Waypoint,
  Door,
  DialPad,
  Terminal,
  BioPod,
  Ladder,
  Laser,
  Pickup,
  WeaponPickup,
  MissionMarker,
};
inline constexpr int kMarkerKinds = static_cast<int>(MarkerKind::MissionMarker) + 1;

struct Marker {
  MarkerKind kind;
  glm::vec2 position;
  glm::vec2 facing{0};  // unit direction it faces, or zero
  std::string label;
  bool later = false;
};

enum class PathKind { Route, SightLine };

struct Path {
  PathKind kind;
  std::vector<glm::vec2> points;
  bool closed = false;  // back to the first point after the last
  bool later = false;
};

struct Plan {
  std::vector<Footprint> footprints;
  std::vector<Marker> markers;
  std::vector<Path> paths;
};

// Every active collider and recognised component of the world's scene. Components are recognised
// by their reflected class names, so behaviours of any layer appear once they exist. Inactive
// objects are left out, except inside `laterRoots` (a mission's waves and devices to come), where
// they are read and marked `later`.
struct ReadOptions {
  std::span<const eng::GameObject* const> laterRoots;
  std::string playerLabel = "start";  // the player's marker: where he starts, or where he is
};
Plan readPlan(const eng::World& world, const ReadOptions& options = {});

}  // namespace level_map
