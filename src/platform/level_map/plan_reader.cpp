// Walks the scene once: each object is marked by the first recognised class on it (in the order
// of kMarkerClasses), and colliders become footprints unless they belong to a marked body (a
// soldier's hit zones, a pickup's trigger), which its marker stands for.
#include <algorithm>
#include <cctype>

#include "platform/level_map/footprint.h"
#include "platform/level_map/plan.h"
#include "platform/level_map/reflected_fields.h"
#include "platform/physics/collider.h"
#include "platform/runtime/object.h"
#include "platform/runtime/world.h"

namespace level_map {

namespace {

struct MarkerClass {
  std::string_view name;
  MarkerKind kind;
};

// Order is precedence: recognise() tries one name on all of an object's components before the next
// name, so an object with both FirstPersonPlayer and Laser becomes a PlayerStart whichever
// component comes first. isClass() also accepts base classes, so a subclass of a listed class is
// marked too.
constexpr MarkerClass kMarkerClasses[] = {
    {"FirstPersonPlayer", MarkerKind::PlayerStart},
    {"EnemyAI", MarkerKind::Enemy},
    {"DroneAI", MarkerKind::Drone},
    {"DroidHealth", MarkerKind::Drone},
    {"KitEnemySpawner", MarkerKind::Spawner},
    {"EnemySpawner", MarkerKind::Spawner},
    {"DoorControl", MarkerKind::Door},
    {"Door_script", MarkerKind::Door},
    {"LPDialPad", MarkerKind::DialPad},
    {"TerminalHackControl", MarkerKind::Terminal},
    {"MedicBioPodControl", MarkerKind::BioPod},
    {"MyLadder", MarkerKind::Ladder},
    {"Laser", MarkerKind::Laser},
    {"PickUpGun", MarkerKind::WeaponPickup},
    {"WeaponPickupItem", MarkerKind::WeaponPickup},
    {"PickUpGift", MarkerKind::Pickup},
    {"GiftPickUpActivator", MarkerKind::Pickup},
    {"MedicalKit", MarkerKind::Pickup},
    {"AmmoPickupItem", MarkerKind::Pickup},
    {"HudIndicatorElement", MarkerKind::MissionMarker},
};

constexpr float kDefaultSightLength = 10;  // metres, for a laser without a drawn beam
// Field names under which spawners of either kind keep their spawn points and lasers their reach.
constexpr std::string_view kSpawnPointFields[] = {"spawnPoints", "EnemySpawnPositions"};
// sightLine() takes the first of these that holds a number above 0: with range 0 and distance 25,
// the reach is 25.
constexpr std::string_view kReachFields[] = {"range", "maxDistance", "distance", "length"};

// A body stands for everything below it: its colliders and markers are its own parts.
bool isBody(MarkerKind kind) {
  return kind == MarkerKind::PlayerStart || kind == MarkerKind::Enemy ||
         kind == MarkerKind::Drone || kind == MarkerKind::Pickup ||
         kind == MarkerKind::WeaponPickup;
}

glm::vec2 ground(const glm::vec3& p) {
  return {p.x, p.z};
}

// Gives a unit vector, or zero when the object points almost straight up or down and has no usable
// direction on the map. A forward of (0, 0.999, 0.04) leaves a ground length of 0.04, so the
// result is zero.
glm::vec2 facingOf(const eng::GameObject& object) {
  const glm::vec2 way = ground(object.transform().forward());
  return glm::length(way) > 0.1f ? glm::normalize(way) : glm::vec2(0);
}

bool containsWave(const std::string& name) {
  std::string lower = name;
  // Taking unsigned char matters: std::tolower is undefined for negative values, which a plain
  // char above 127 may become.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("wave") != std::string::npos;
}

// Collects the plan during one depth-first walk. It keeps only a reference to the options, so they
// must outlive the reader.
class Reader {
 public:
  explicit Reader(const ReadOptions& options) : options_(options) {}

  // The three flags are passed by value, so what an object sets reaches its own components and its
  // descendants but not its siblings.
  void walk(const eng::GameObject& object, bool inLaterRoot, bool later, bool insideBody) {
    const auto& roots = options_.laterRoots;
    inLaterRoot = inLaterRoot || std::find(roots.begin(), roots.end(), &object) != roots.end();
    // An inactive object hides its whole subtree, except under a later root, where it and
    // everything below it is kept and flagged as later. An active later root therefore stays
    // unflagged itself while an inactive child of it is flagged.
    if (!object.activeSelf()) {
      if (!inLaterRoot) return;
      later = true;
    }
    const eng::Component* marked = nullptr;
    MarkerKind kind{};
    // Inside a body nothing is looked up, so `marked` stays null and nested objects get no marker
    // from this step.
    if (!insideBody) std::tie(marked, kind) = recognise(object);
    if (marked) mark(object, *marked, kind, later);
    // Must come before the component loop, so that a body's own colliders are skipped as well as
    // those of its descendants.
    insideBody = insideBody || (marked && isBody(kind));
    for (const auto& component : object.components()) {
      if (!component->enabled()) continue;
      // Routes are read inside bodies as well; only the collider test below looks at insideBody.
      if (isClass(*component, "WaypointRoute")) route(*component, later);
      if (const auto* collider = dynamic_cast<const eng::Collider*>(component.get());
          collider && !insideBody)
        addFootprint(object, *collider, later);
    }
    for (size_t i = 0; i < object.childCount(); ++i)
      walk(*object.child(i), inLaterRoot, later, insideBody);
  }

  Plan plan;

 private:
  std::pair<const eng::Component*, MarkerKind> recognise(const eng::GameObject& object) const {
    for (const MarkerClass& known : kMarkerClasses)
      for (const auto& component : object.components())
        if (component->enabled() && isClass(*component, known.name))
          return {component.get(), known.kind};
    return {nullptr, MarkerKind{}};
  }

  void addMarker(const eng::GameObject& object, MarkerKind kind, std::string label, bool later) {
    plan.markers.push_back(Marker{kind, ground(object.transform().position()), facingOf(object),
                                  std::move(label), later});
  }

  // Each case adds one marker for the object. Spawners and lasers add more: a marker per spawn
  // point, or a sight line.
  void mark(const eng::GameObject& object, const eng::Component& component, MarkerKind kind,
            bool later) {
    switch (kind) {
      case MarkerKind::PlayerStart:
        addMarker(object, kind, options_.playerLabel, later);
        return;
      case MarkerKind::Enemy:
        // An enemy "Guard" below an object "Wave_2" is labelled "Guard [Wave_2]".
        addMarker(object, kind, object.name() + waveOf(object, component), later);
        return;
      case MarkerKind::Door: {
        const std::string type = fieldText(component, "doorOpenType");
        // fieldText() gives "" when the class has no such field, and the label is then the bare
        // name, without a trailing space.
        addMarker(object, kind, type.empty() ? object.name() : object.name() + " " + type, later);
        return;
      }
      case MarkerKind::Spawner:
        addMarker(object, kind, object.name(), later);
        spawnPoints(component, later);
        return;
      case MarkerKind::Laser:
        addMarker(object, kind, object.name(), later);
        sightLine(object, component, later);
        return;
      default:
        addMarker(object, kind, object.name(), later);
    }
  }

  // " [Wave_2]" from the nearest ancestor named as a wave, else the spawner that made it.
  static std::string waveOf(const eng::GameObject& object, const eng::Component& ai) {
    // Starts at the parent, so a "wave" in the enemy's own name doesn't count.
    for (const eng::GameObject* up = object.parent(); up; up = up->parent())
      if (containsWave(up->name())) return " [" + up->name() + "]";
    if (const eng::GameObject* spawner = fieldObject(ai, "kitSpawner"))
      return " [" + spawner->name() + "]";
    return "";
  }

  // The points take the spawner's `later` flag, whatever their own state. Both field names are
  // read, and a missing one adds nothing.
  void spawnPoints(const eng::Component& spawner, bool later) {
    for (std::string_view field : kSpawnPointFields)
      for (const eng::GameObject* point : fieldObjects(spawner, field))
        addMarker(*point, MarkerKind::SpawnPoint, point->name(), later);
  }

  // The laser's drawn beam when it has one (its `lr` line renderer, or one on its object), else a
  // straight line along its facing.
  void sightLine(const eng::GameObject& object, const eng::Component& laser, bool later) {
    Path path{PathKind::SightLine, {}, false, later};
    const std::optional<eng::Value> beam = fieldValue(laser, "lr");
    const eng::Component* renderer = nullptr;
    // The type test must come before as(). A field that is absent or holds something else leaves
    // the renderer null, so the object's own components are searched next.
    if (beam && beam->is<eng::Ref<eng::Component>>())
      renderer = beam->as<eng::Ref<eng::Component>>().get();
    for (const auto& component : object.components())
      if (!renderer && isClass(*component, "LineRenderer")) renderer = component.get();
    // Elements that aren't vectors are skipped. The others are used as read, with the height
    // dropped and no transform applied.
    if (renderer)
      if (std::optional<eng::Value> points = fieldValue(*renderer, "points");
          points && points->is<eng::Array>())
        for (const eng::Value& point : points->as<eng::Array>())
          if (point.is<glm::vec3>()) path.points.push_back(ground(point.as<glm::vec3>()));
    // A line needs two points. With fewer, the list is replaced rather than extended, so a lone
    // beam point is dropped.
    if (path.points.size() < 2) {
      float reach = kDefaultSightLength;
      for (std::string_view field : kReachFields)
        if (std::optional<float> value = fieldNumber(laser, field); value && *value > 0) {
          reach = *value;
          break;
        }
      const glm::vec3 from = object.transform().position();
      // The reach is applied in 3D before the height is dropped, so a tilted laser draws shorter:
      // with a unit forward 60 degrees below the horizon, a reach of 10 covers 5 metres on the
      // map.
      path.points = {ground(from), ground(from + object.transform().forward() * reach)};
    }
    plan.paths.push_back(std::move(path));
  }

  // Each waypoint gets its own marker and takes the route's `later` flag. A route without
  // waypoints adds no path.
  void route(const eng::Component& route, bool later) {
    Path path{PathKind::Route, {}, true, later};
    for (const eng::GameObject* point : fieldObjects(route, "waypoints")) {
      path.points.push_back(ground(point->transform().position()));
      addMarker(*point, MarkerKind::Waypoint, point->name(), later);
    }
    if (!path.points.empty()) plan.paths.push_back(std::move(path));
  }

  // A collider for which footprintOf() gives nothing is left off the map.
  void addFootprint(const eng::GameObject& object, const eng::Collider& collider, bool later) {
    std::optional<Footprint> footprint = footprintOf(collider);
    if (!footprint) return;
    const bool water = std::any_of(object.components().begin(), object.components().end(),
                                   [](const auto& c) { return isClass(*c, "WaterVolume"); });
    // Water replaces the fill that footprintOf() chose. It has to be set before the label test, so
    // that a solid collider on a water object still gets its name.
    if (water) footprint->fill = Fill::Water;
    if (footprint->fill != Fill::Solid) footprint->label = object.name();
    footprint->later = later;
    plan.footprints.push_back(std::move(*footprint));
  }

  const ReadOptions& options_;
};

}  // namespace

Plan readPlan(const eng::World& world, const ReadOptions& options) {
  Reader reader(options);
  for (const eng::GameObject* root : world.sceneRoots()) reader.walk(*root, false, false, false);
  // The plan is a member, not a local variable, so without std::move it would be copied.
  return std::move(reader.plan);
}

}  // namespace level_map
