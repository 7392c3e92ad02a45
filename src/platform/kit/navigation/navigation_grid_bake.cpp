// Baking the navigation grid from the static geometry: the grid's extent, each cell's ground and
// room above it, and which neighbours a character body can step across to.
#include <algorithm>
#include <atomic>
#include <barrier>
#include <cmath>
#include <thread>
#include <unordered_set>
#include <utility>

#include "platform/kit/common/layers.h"
#include "platform/kit/navigation/geometry_boxes.h"
#include "platform/kit/navigation/nav_obstacle.h"
#include "platform/kit/navigation/navigation_grid.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/candidate_queries.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_body.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/sphere_collider.h"

namespace kit {

namespace {

constexpr uint32_t kGeometryLayers =
    ~(eng::layerBit(layers::Player) | eng::layerBit(layers::Enemy) |
      eng::layerBit(layers::EnemyHitZone) | eng::layerBit(layers::Pickup) |
      eng::layerBit(layers::DeadBody));
constexpr float kRayMargin = 1;            // metres above the highest and below the lowest geometry
constexpr float kHeightTolerance = 0.02f;  // metres, for heights sampled on step edges
constexpr int kTileCells = 8;              // a tile's cells along x and along z
constexpr int kMaxBakeThreads = 8;
constexpr int kForward[4] = {0, 2, 4, 7};  // east, north and the two diagonals above them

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

// The bake's queries go tile by tile, on a few threads. A tile's rays and spheres test the Bullet
// objects gathered for it once (eng::CandidateQueries) instead of walking the world's broadphase
// each time. What those cannot settle as the world's raycast would (hits tied at one distance that
// differ, something other than level geometry on top) is left to the world's own queries, asked
// by one thread while the others wait: the grid is the same, whatever the number of threads.
class NavigationGrid::Baker {
 public:
  Baker(NavigationGrid& grid, const GeometryBoxes& boxes)
      : grid_(grid),
        boxes_(boxes),
        physics_(grid.world_.service<eng::PhysicsWorld>()),
        walkableUp_(std::cos(glm::radians(grid.settings.maxSlope))) {}

  // One team of threads bakes the cells tile by tile, waits while one of them settles what the
  // world must decide, then links the cells tile by tile.
  void run() {
    gather();
    forward_.assign(static_cast<size_t>(grid_.cellCount()), 0);
    const int setting = grid_.settings.bakeThreads;
    const int machine = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    const int threads = std::clamp(setting > 0 ? setting : std::min(machine, kMaxBakeThreads), 1,
                                   std::max(1, static_cast<int>(tiles_.size())));
    std::atomic<size_t> nextToBake{0}, nextToLink{0};
    std::barrier cellsBaked(threads, [this]() noexcept { settleCells(); });
    const auto team = [&] {
      Worker worker(physics_);
      for (size_t i; (i = nextToBake++) < tiles_.size();) bakeTile(tiles_[i], worker);
      cellsBaked.arrive_and_wait();
      for (size_t i; (i = nextToLink++) < tiles_.size();) linkTile(tiles_[i], worker);
    };
    std::vector<std::thread> others;
    for (int i = 1; i < threads; ++i) others.emplace_back(team);
    team();
    for (std::thread& t : others) t.join();
    Worker here(physics_);
    for (Tile& tile : tiles_)
      for (auto [cell, d] : tile.undecidedLinks)
        if (*climbable(tile, here, cell, d, true)) forward_[cell] |= 1 << d;
    for (int cell = 0; cell < grid_.cellCount(); ++cell)
      for (int d : kForward)
        if (forward_[cell] & (1 << d)) {
          grid_.links_[cell] |= 1 << d;
          grid_.links_[cell + kDx[d] + kDz[d] * grid_.width_] |= 1 << kOpposite[d];
        }
  }

 private:
  struct Tile {
    int x0, z0, x1, z1;                          // its cells: [x0, x1) × [z0, z1)
    std::vector<btCollisionObject*> candidates;  // all its queries may meet
    std::vector<btCollisionObject*> solids;      // of those, the static geometry
    std::vector<int> undecidedCells;
    std::vector<std::pair<int, int>> undecidedLinks;  // cell, direction
  };
  struct Worker {
    explicit Worker(const eng::PhysicsWorld& physics) : queries(physics) {}
    eng::CandidateQueries queries;
    std::vector<eng::CandidateQueries::RayHit> hits;
  };
  enum class Ground { None, Found, Undecided };

  // Each tile's candidates: whatever meets the room its cells' rays, clearance spheres and link
  // samples (up to a cell away) take.
  void gather() {
    for (eng::Component* c : grid_.world_.findObjectsOfType(eng::Collider::staticClass(), true)) {
      auto& collider = static_cast<eng::Collider&>(*c);
      if (isStaticGeometry(collider)) static_.insert(&collider);
    }
    const Settings& s = grid_.settings;
    const float reach = grid_.cell_ + s.agentRadius + 0.5f;
    const float low = grid_.bottom_ - 1;
    const float high = grid_.top_ + std::max(s.maxStep + 2 * s.agentRadius, s.agentHeight) + 1;
    for (int z0 = 0; z0 < grid_.depth_; z0 += kTileCells)
      for (int x0 = 0; x0 < grid_.width_; x0 += kTileCells) {
        Tile& tile = tiles_.emplace_back();
        tile.x0 = x0;
        tile.z0 = z0;
        tile.x1 = std::min(x0 + kTileCells, grid_.width_);
        tile.z1 = std::min(z0 + kTileCells, grid_.depth_);
        const glm::vec2 from = grid_.origin_ + glm::vec2(x0, z0) * grid_.cell_ - reach;
        const glm::vec2 to = grid_.origin_ + glm::vec2(tile.x1, tile.z1) * grid_.cell_ + reach;
        physics_.gatherQueryCandidates({from.x, low, from.y}, {to.x, high, to.y}, kGeometryLayers,
                                       tile.candidates);
        for (btCollisionObject* o : tile.candidates)
          if (static_.count(eng::CandidateQueries::colliderOf(o))) tile.solids.push_back(o);
      }
  }

  void bakeTile(Tile& tile, Worker& worker) {
    for (int z = tile.z0; z < tile.z1; ++z)
      for (int x = tile.x0; x < tile.x1; ++x)
        if (!bakeCell(tile, worker, x + z * grid_.width_, false))
          tile.undecidedCells.push_back(x + z * grid_.width_);
  }

  // The cells the candidates left undecided, by the world's queries (the other threads wait).
  void settleCells() {
    Worker here(physics_);
    for (Tile& tile : tiles_)
      for (int cell : tile.undecidedCells) bakeCell(tile, here, cell, true);
  }

  // The cell's height and whether it is walkable; false, leaving it, when the world must decide.
  bool bakeCell(const Tile& tile, Worker& worker, int cell, bool worldDecides) {
    const glm::vec3 centre = grid_.centreOf(cell);
    float height;
    glm::vec3 normal;
    const Ground ground = groundAt(tile, worker, centre.x, centre.z, height, &normal, worldDecides);
    if (ground == Ground::Undecided) return false;
    if (ground == Ground::None || normal.y < walkableUp_ - 1e-4f) return true;
    grid_.height_[cell] = height;
    grid_.walkable_[cell] = hasClearance(tile, worker, {centre.x, height, centre.z});
    return true;
  }

  // As NavigationGrid::groundAt. Hits tied at the nearest distance give the same height; they
  // settle the ground when all are level geometry with one normal (or no normal is wanted).
  Ground groundAt(const Tile& tile, Worker& worker, float x, float z, float& height,
                  glm::vec3* normal, bool worldDecides) {
    if (!boxes_.mayMeetVertical(x, z)) return Ground::None;
    worker.queries.nearestRayHits(tile.candidates, {x, grid_.top_, z}, {0, -1, 0},
                                  grid_.top_ - grid_.bottom_, worker.hits);
    if (worker.hits.empty()) return Ground::None;
    const eng::CandidateQueries::RayHit& first = worker.hits.front();
    const bool settled = std::all_of(worker.hits.begin(), worker.hits.end(), [&](const auto& h) {
      return static_.count(h.collider) && (!normal || h.normal.y == first.normal.y);
    });
    if (settled) {
      height = first.point.y;
      if (normal) *normal = first.normal;
      return Ground::Found;
    }
    if (!worldDecides) return Ground::Undecided;
    const std::optional<float> ground = grid_.groundAt(boxes_, x, z, normal);
    if (!ground) return Ground::None;
    height = *ground;
    return Ground::Found;
  }

  // Room for a standing agent: two spheres of its radius, the lower just above a step's height,
  // the upper at its head, touch no static geometry.
  bool hasClearance(const Tile& tile, Worker& worker, const glm::vec3& ground) {
    const Settings& s = grid_.settings;
    const float r = s.agentRadius;
    const float lowest = ground.y + s.maxStep + r;
    const float highest = std::max(lowest, ground.y + s.agentHeight - r);
    for (float y : {lowest, highest}) {
      const glm::vec3 centre(ground.x, y, ground.z);
      if (boxes_.mayMeetSphere(centre, r) && worker.queries.overlapsSphere(tile.solids, centre, r))
        return false;
    }
    return true;
  }

  // Whether a character body gets from `from` to its neighbour in `direction`: the heights
  // between them, sampled a quarter of the way apart, rise by no more than a step at a time and
  // no steeper than the slope limit overall. Nothing when the world must decide.
  std::optional<bool> climbable(const Tile& tile, Worker& worker, int from, int direction,
                                bool worldDecides) {
    const Settings& s = grid_.settings;
    const int to = from + kDx[direction] + kDz[direction] * grid_.width_;
    const float rise = std::abs(grid_.height_[to] - grid_.height_[from]);
    if (rise <= s.maxStep) return true;
    const float run = direction < 4 ? grid_.cell_ : grid_.cell_ * std::sqrt(2.0f);
    if (rise > s.maxStep + run * std::tan(glm::radians(s.maxSlope))) return false;
    const glm::vec3 a = grid_.centreOf(from), b = grid_.centreOf(to);
    float previous = a.y;
    for (float t : {0.25f, 0.5f, 0.75f}) {
      const glm::vec3 p = glm::mix(a, b, t);
      float ground;
      switch (groundAt(tile, worker, p.x, p.z, ground, nullptr, worldDecides)) {
        case Ground::Undecided:
          return std::nullopt;
        case Ground::None:
          return false;
        case Ground::Found:
          if (std::abs(ground - previous) > s.maxStep + kHeightTolerance) return false;
          previous = ground;
      }
    }
    return std::abs(b.y - previous) <= s.maxStep + kHeightTolerance;
  }

  // The tile's cells' links to their kForward neighbours, into forward_.
  void linkTile(Tile& tile, Worker& worker) {
    const int width = grid_.width_, depth = grid_.depth_;
    const std::vector<uint8_t>& walkable = grid_.walkable_;
    for (int z = tile.z0; z < tile.z1; ++z)
      for (int x = tile.x0; x < tile.x1; ++x) {
        const int cell = x + z * width;
        if (!walkable[cell]) continue;
        for (int d : kForward) {
          const int nx = x + kDx[d], nz = z + kDz[d];
          if (nx < 0 || nz < 0 || nx >= width || nz >= depth) continue;
          if (!walkable[nx + nz * width]) continue;
          if (d >= 4 && !(walkable[nx + z * width] && walkable[x + nz * width])) continue;
          const std::optional<bool> link = climbable(tile, worker, cell, d, false);
          if (!link)
            tile.undecidedLinks.emplace_back(cell, d);
          else if (*link)
            forward_[cell] |= 1 << d;
        }
      }
  }

  NavigationGrid& grid_;
  const GeometryBoxes& boxes_;
  eng::PhysicsWorld& physics_;
  const float walkableUp_;
  std::unordered_set<const eng::Collider*> static_;
  std::vector<Tile> tiles_;
  std::vector<uint8_t> forward_;  // per cell: bit d set when it links to its kForward neighbour d
};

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
  cost_.assign(cells, 0);
  cameFrom_.assign(cells, -1);
  visit_.assign(cells, 0);
  closed_.assign(cells, 0);
  searchStamp_ = 0;
  regionsStale_ = true;

  const GeometryBoxes boxes = geometryBoxes();
  Baker(*this, boxes).run();
  ++version_;
}

uint64_t NavigationGrid::bakeDigest() {
  ensureReady();
  uint64_t hash = 14695981039346656037ull;  // 64-bit FNV-1a
  const auto add = [&hash](const void* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      hash ^= static_cast<const unsigned char*>(data)[i];
      hash *= 1099511628211ull;
    }
  };
  add(&width_, sizeof width_);
  add(&depth_, sizeof depth_);
  add(&cell_, sizeof cell_);
  add(&origin_, sizeof origin_);
  add(height_.data(), height_.size() * sizeof(float));
  add(walkable_.data(), walkable_.size());
  add(links_.data(), links_.size());
  return hash;
}

// The static geometry's query boxes, in the bake's tiles.
GeometryBoxes NavigationGrid::geometryBoxes() const {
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

// The ground under (x, z) as the world's raycast finds it.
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

}  // namespace kit
