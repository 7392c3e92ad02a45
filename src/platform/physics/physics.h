#pragma once
// Queries on the current world's physics. Units are metres; +Y is up. A query sees colliders
// enabled, disabled or moved by a character body earlier in the same frame; other transform
// changes reach physics at the next physics step. Layer masks select objects by layer (bit n:
// layer n); triggers are skipped unless asked for. Colliders a query starts inside are not hit.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/physics/layers.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};   // world space
  glm::vec3 normal{0.0f};  // the surface's, facing the query
  float distance = 0;      // from the origin along the direction (a sphere cast: of its centre)
  GameObject* object = nullptr;
  std::string tag;
  Rigidbody* rigidbody = nullptr;  // the body the collider is part of, if any
};

class Physics {
 public:
  // Longer distances (infinity included) are cut to this.
  static constexpr float kMaxQueryDistance = 10000.0f;

  // The closest hit along the ray; false (and `hit` untouched) when nothing is hit.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit& hit, uint32_t layerMask = kAllLayers,
                      QueryTriggers triggers = QueryTriggers::Ignore);
  // Every collider along the ray, once each at its nearest hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, uint32_t layerMask = kAllLayers,
                                            QueryTriggers triggers = QueryTriggers::Ignore);
  // The first collider a sphere of `radius` meets moving from `origin` along `direction`.
  static bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                         float maxDistance, RaycastHit& hit, uint32_t layerMask = kAllLayers,
                         QueryTriggers triggers = QueryTriggers::Ignore);
  // Colliders overlapping the sphere, each once.
  static std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                              uint32_t layerMask = kAllLayers,
                                              QueryTriggers triggers = QueryTriggers::Ignore);
  // The box the queries above cull `collider` by: a ray or sphere that stays outside it never
  // meets the collider. False when the collider is not in the physics world.
  static bool QueryBounds(const Collider& collider, glm::vec3& low, glm::vec3& high);
  // Stops (or restarts) collisions and trigger events between two colliders. Ignoring lasts
  // while both stay in the physics world. For a rigid body with several colliders it applies to
  // the whole body.
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
};

}  // namespace eng
