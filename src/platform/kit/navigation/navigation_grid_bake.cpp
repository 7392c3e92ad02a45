// Baking the navigation grid from the static geometry: the grid's extent, each cell's ground and
// room above it, and which neighbours a character body can step across to.
#include <algorithm>
#include <cmath>

#include "platform/kit/common/layers.h"
#include "platform/kit/navigation/geometry_boxes.h"
#include "platform/kit/navigation/nav_obstacle.h"
#include "platform/kit/navigation/navigation_grid.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_body.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/sphere_collider.h"

namespace kit {

namespace {

constexpr uint32_t kGeometryLayers =
    ~(eng::layerBit(layers::Player) | eng::layerBit(layers::Enemy) |
      eng::layerBit(layers::EnemyHitZone) | eng::layerBit(layers::Pickup) |
      eng::layerBit(layers::DeadBody));
constexpr float kRayMargin = 1;            // metres above the highest and below the lowest geometry
constexpr float kHeightTolerance = 0.02f;  // metres, for heights sampled on step edges

bool isStaticGeometry(const eng::Collider& c) {
  return !c.attachedRigidbody() && !c.actsAsTrigger() &&
         !dynamic_cast<const eng::CharacterBody*>(&c) &&
         eng::layerInMask(c.gameObject().layer(), kGeometryLayers) &&
         !c.gameObject().getComponentInParent<NavObstacle>();
}

struct Bounds {
  glm::vec3 low{INFINITY};
  glm::vec3 high{-INFINITY};
  void add(const glm::vec3& p) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  bool empty() const { return !(low.x <= high.x); }
};

// Adds the world-space corners of the local box centre ± half.
void addBox(Bounds& bounds, const glm::mat4& toWorld, const glm::vec3& centre,
            const glm::vec3& half) {
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 offset(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                           corner & 4 ? half.z : -half.z);
    bounds.add(glm::vec3(toWorld * glm::vec4(centre + offset, 1)));
  }
}

void addCollider(Bounds& bounds, const eng::Collider& c) {
  const glm::mat4 toWorld = c.transform().worldMatrix();
  if (auto* box = dynamic_cast<const eng::BoxCollider*>(&c)) {
    addBox(bounds, toWorld, c.center, box->size * 0.5f);
  } else if (auto* sphere = dynamic_cast<const eng::SphereCollider*>(&c)) {
    addBox(bounds, toWorld, c.center, glm::vec3(sphere->radius));
  } else if (auto* capsule = dynamic_cast<const eng::CapsuleCollider*>(&c)) {
    addBox(bounds, toWorld, c.center,
           glm::vec3(capsule->radius, std::max(capsule->height * 0.5f, capsule->radius),
                     capsule->radius));
  } else if (auto* mesh = dynamic_cast<const eng::MeshCollider*>(&c)) {
    for (const glm::vec3& v : mesh->vertices) bounds.add(glm::vec3(toWorld * glm::vec4(v, 1)));
  }
}

}  // namespace

void NavigationGrid::bake() {
  baked_ = true;
  Bounds bounds;
  for (eng::Component* c : world_.findObjectsOfType(eng::Collider::staticClass())) {
    auto& collider = static_cast<eng::Collider&>(*c);
    if (collider.isActiveAndEnabled() && isStaticGeometry(collider)) addCollider(bounds, collider);
  }
  width_ = depth_ = 0;
  if (!bounds.empty()) {
    const glm::vec2 extent(bounds.high.x - bounds.low.x, bounds.high.z - bounds.low.z);
    cell_ = std::max(settings.cellSize,
                     std::sqrt(extent.x * extent.y / std::max(settings.maxCells, 1)));
    width_ = std::max(1, static_cast<int>(std::ceil(extent.x / cell_)));
    depth_ = std::max(1, static_cast<int>(std::ceil(extent.y / cell_)));
    origin_ = {bounds.low.x, bounds.low.z};
    top_ = bounds.high.y + kRayMargin;
    bottom_ = bounds.low.y - kRayMargin;
  }
  const size_t cells = static_cast<size_t>(cellCount());
  height_.assign(cells, 0);
  walkable_.assign(cells, 0);
  links_.assign(cells, 0);
  blocked_.assign(cells, 0);
  region_.assign(cells, -1);
  regionsStale_ = true;

  const GeometryBoxes boxes = geometryBoxes();
  const float walkableUp = std::cos(glm::radians(settings.maxSlope));
  for (int cell = 0; cell < cellCount(); ++cell) {
    const glm::vec3 centre = centreOf(cell);
    glm::vec3 normal;
    std::optional<float> ground = groundAt(boxes, centre.x, centre.z, &normal);
    if (!ground || normal.y < walkableUp - 1e-4f) continue;
    height_[cell] = *ground;
    walkable_[cell] = hasClearance(boxes, {centre.x, *ground, centre.z});
  }
  linkCells(boxes);
  ++version_;
}

// The static geometry's query boxes, in tiles of 8 by 8 cells.
GeometryBoxes NavigationGrid::geometryBoxes() const {
  constexpr int kTileCells = 8;
  GeometryBoxes boxes(origin_, cell_ * kTileCells, (width_ + kTileCells - 1) / kTileCells,
                      (depth_ + kTileCells - 1) / kTileCells, settings.agentRadius);
  glm::vec3 low, high;
  for (eng::Component* c : world_.findObjectsOfType(eng::Collider::staticClass(), true)) {
    auto& collider = static_cast<eng::Collider&>(*c);
    if (isStaticGeometry(collider) && eng::Physics::QueryBounds(collider, low, high))
      boxes.add(low, high);
  }
  return boxes;
}

std::optional<float> NavigationGrid::groundAt(const GeometryBoxes& boxes, float x, float z,
                                              glm::vec3* normal) {
  if (!boxes.mayMeetVertical(x, z)) return std::nullopt;
  const glm::vec3 from(x, top_, z);
  const glm::vec3 down(0, -1, 0);
  const float length = top_ - bottom_;
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(from, down, length, hit, kGeometryLayers)) return std::nullopt;
  if (!isStaticGeometry(*hit.collider)) {
    // Something that is not level geometry lies on top: look past it.
    bool found = false;
    for (const eng::RaycastHit& h : eng::Physics::RaycastAll(from, down, length, kGeometryLayers))
      if (isStaticGeometry(*h.collider)) {
        hit = h;
        found = true;
        break;
      }
    if (!found) return std::nullopt;
  }
  if (normal) *normal = hit.normal;
  return hit.point.y;
}

// Room for a standing agent: two spheres of its radius, the lower just above a step's height, the
// upper at its head, touch no static geometry.
bool NavigationGrid::hasClearance(const GeometryBoxes& boxes, const glm::vec3& ground) {
  const float r = settings.agentRadius;
  const float lowest = ground.y + settings.maxStep + r;
  const float highest = std::max(lowest, ground.y + settings.agentHeight - r);
  for (float y : {lowest, highest}) {
    if (!boxes.mayMeetSphere({ground.x, y, ground.z}, r)) continue;
    for (eng::Collider* c :
         eng::Physics::OverlapSphere({ground.x, y, ground.z}, r, kGeometryLayers))
      if (isStaticGeometry(*c)) return false;
  }
  return true;
}

// Whether a character body gets from `from` to its neighbour in `direction`: the heights between
// them, sampled a quarter of the way apart, rise by no more than a step at a time and no steeper
// than the slope limit overall.
bool NavigationGrid::climbable(const GeometryBoxes& boxes, int from, int direction) {
  const int to = from + kDx[direction] + kDz[direction] * width_;
  const float rise = std::abs(height_[to] - height_[from]);
  if (rise <= settings.maxStep) return true;
  const float run = direction < 4 ? cell_ : cell_ * std::sqrt(2.0f);
  if (rise > settings.maxStep + run * std::tan(glm::radians(settings.maxSlope))) return false;
  const glm::vec3 a = centreOf(from), b = centreOf(to);
  float previous = a.y;
  for (float t : {0.25f, 0.5f, 0.75f}) {
    const glm::vec3 p = glm::mix(a, b, t);
    std::optional<float> ground = groundAt(boxes, p.x, p.z, nullptr);
    if (!ground || std::abs(*ground - previous) > settings.maxStep + kHeightTolerance) return false;
    previous = *ground;
  }
  return std::abs(b.y - previous) <= settings.maxStep + kHeightTolerance;
}

void NavigationGrid::linkCells(const GeometryBoxes& boxes) {
  constexpr int kForward[4] = {0, 2, 4, 7};  // east, north and the two diagonals above them
  for (int z = 0; z < depth_; ++z)
    for (int x = 0; x < width_; ++x) {
      const int cell = x + z * width_;
      if (!walkable_[cell]) continue;
      for (int d : kForward) {
        const int nx = x + kDx[d], nz = z + kDz[d];
        if (nx < 0 || nz < 0 || nx >= width_ || nz >= depth_) continue;
        const int other = nx + nz * width_;
        if (!walkable_[other]) continue;
        if (d >= 4 && !(walkable_[nx + z * width_] && walkable_[x + nz * width_])) continue;
        if (!climbable(boxes, cell, d)) continue;
        links_[cell] |= 1 << d;
        links_[other] |= 1 << kOpposite[d];
      }
    }
}

}  // namespace kit
