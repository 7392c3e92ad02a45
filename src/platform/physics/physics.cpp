/*
 * Forwards static physics queries to the PhysicsWorld service of the current world, with arguments
 * and results passed through unchanged. It keeps no state and makes no checks, so filtering,
 * distance limits and the handling of misses are all decided by PhysicsWorld.
 */
#include "platform/physics/physics.h"

#include "platform/physics/physics_world.h"

namespace eng {

namespace {
// Looked up again for each call and not cached, so the queries follow whichever world is current
// at that moment. A world has to be current before any of them is used.
PhysicsWorld& physics() {
  return World::current().service<PhysicsWorld>();
}
}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit& hit, uint32_t layerMask, QueryTriggers triggers) {
  return physics().raycast(origin, direction, maxDistance, hit, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                            float maxDistance, uint32_t layerMask,
                                            QueryTriggers triggers) {
  return physics().raycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                         float maxDistance, RaycastHit& hit, uint32_t layerMask,
                         QueryTriggers triggers) {
  return physics().sphereCast(origin, radius, direction, maxDistance, hit, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius,
                                              uint32_t layerMask, QueryTriggers triggers) {
  return physics().overlapSphere(center, radius, layerMask, triggers);
}

bool Physics::QueryBounds(const Collider& collider, glm::vec3& low, glm::vec3& high) {
  return physics().queryBounds(collider, low, high);
}

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  physics().ignoreCollision(a, b, ignore);
}

}  // namespace eng
