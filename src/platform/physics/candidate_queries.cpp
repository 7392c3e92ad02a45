/*
 * Answers ray and sphere queries by walking a given list of Bullet objects instead of a broadphase
 * tree. Both queries first reject a candidate by the volume stored in its broadphase leaf, then
 * run Bullet's exact test on that single object. Rays sort the survivors by where they enter, so
 * the search can stop early; the sphere test stops at the first touch. Candidates must still be in
 * their physics world, because their volumes are read through their broadphase handles.
 */
#include "platform/physics/candidate_queries.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collision_rules.h"
#include "platform/physics/query_rays.h"

namespace eng {

namespace {

// Small pools: one pair test at a time.
btDefaultCollisionConstructionInfo smallPools() {
  btDefaultCollisionConstructionInfo info;
  // Bullet reserves both pools when the configuration is built, and its defaults hold thousands of
  // entries.
  info.m_defaultMaxPersistentManifoldPoolSize = 16;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 16;
  return info;
}

// The cast holds because the physics world's broadphase is a btDbvtBroadphase, whose proxies are
// btDbvtProxy. An object outside a broadphase has no handle to follow.
const btDbvtVolume& volumeOf(const btCollisionObject* o) {
  return static_cast<const btDbvtProxy*>(o->getBroadphaseHandle())->leaf->volume;
}

// Also remembers which child of a compound shape was hit, or -1 when Bullet gives no shape info.
// Bullet reports a further hit on the object only when it is nearer, so the last child stored
// belongs to the hit that is kept.
struct ClosestOnOne : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  int child = -1;
};

struct Touches : btCollisionWorld::ContactResultCallback {
  explicit Touches(const btCollisionObject* p) : probe(p) {}
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet may pass the pair in either order, so the side that is not the probe is looked up.
    // Points still apart (positive distance) and hits that resolve to no collider do not count.
    if (cp.getDistance() <= 0 && colliderOf(w0->getCollisionObject() == probe ? w1 : w0))
      found = true;
    return 0;
  }
  const btCollisionObject* probe;
  bool found = false;
};

}  // namespace

// A collision world of its own, empty: only its dispatcher and dispatch settings are used.
struct CandidateQueries::Bullet {
  // Copying the settings makes pair tests here run under the same options as in the physics world.
  explicit Bullet(const btDispatcherInfo& dispatchInfo) { world.getDispatchInfo() = dispatchInfo; }
  // Declaration order matters: the dispatcher points to the configuration and the world to all
  // three, so they are built first and destroyed last.
  btDefaultCollisionConfiguration configuration{smallPools()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
};

CandidateQueries::CandidateQueries(const PhysicsWorld& physics)
    : bullet_(std::make_unique<Bullet>(physics.bullet_->dynamics.getDispatchInfo())) {}

CandidateQueries::~CandidateQueries() = default;

void CandidateQueries::nearestRayHits(const std::vector<btCollisionObject*>& candidates,
                                      const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance, std::vector<RayHit>& out) {
  out.clear();
  glm::vec3 unit;
  // A ray that prepareRay rejects leaves `out` empty.
  if (!prepareRay(direction, maxDistance, unit)) return;
  const btVector3 from = toBt(origin), to = toBt(origin + unit * maxDistance);
  const btVector3 delta = to - from;
  // The broadphase's test of an object's volume against the ray (btDbvtBroadphase::rayTest).
  const btVector3 along = delta.normalized();
  btVector3 inverse;
  unsigned int signs[3];
  for (int axis = 0; axis < 3; ++axis) {
    // An axis the ray does not move along gets a huge number in place of a division by zero. For a
    // ray straight down, y gives inverse -1 and sign 1, which makes the box's upper face the near
    // one.
    inverse[axis] = along[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / along[axis];
    signs[axis] = inverse[axis] < 0;
  }
  // `along` has unit length, so this is the ray's length and limits the box test to the segment.
  const btScalar lambdaMax = along.dot(delta);
  // Candidates by where the ray enters their volumes (widened by the slack a hit may lie before
  // it), so the search stops at the first that starts beyond the nearest hit found.
  order_.clear();
  const btVector3 slack(kRayHitSlack, kRayHitSlack, kRayHitSlack);
  for (btCollisionObject* o : candidates) {
    const btDbvtVolume& volume = volumeOf(o);
    btVector3 bounds[2] = {volume.Mins(), volume.Maxs()};
    btScalar enter = 1;
    // The box test uses the volume as stored, so it accepts what the broadphase would; the slack
    // below widens only the sort key. `enter` is just an output the call requires.
    if (!btRayAabb2(from, inverse, signs, bounds, enter, 0, lambdaMax)) continue;
    order_.emplace_back(entryFraction(from, delta, bounds[0] - slack, bounds[1] + slack), o);
  }
  std::sort(order_.begin(), order_.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  const btTransform fromPose(btQuaternion::getIdentity(), from);
  const btTransform toPose(btQuaternion::getIdentity(), to);
  btScalar nearest = 1;
  for (const auto& [enter, o] : order_) {
    // Strictly greater, so a candidate entering exactly at the nearest hit is still tested and can
    // tie with it.
    if (enter > nearest) break;
    // A fresh callback for each object: with the nearest fraction carried over, Bullet would drop
    // a hit at exactly the same distance, and ties would be lost.
    ClosestOnOne cb(from, to);
    btCollisionWorld::rayTestSingle(fromPose, toPose, o, o->getCollisionShape(),
                                    o->getWorldTransform(), cb);
    if (!cb.hasHit() || cb.m_closestHitFraction > nearest) continue;
    // Hits at 0.6, 0.4 and 0.4 in turn: the first is stored, the second clears it, the third joins
    // the second, leaving two. A candidate entering at 0.5 then ends the loop.
    if (cb.m_closestHitFraction < nearest) out.clear();
    nearest = cb.m_closestHitFraction;
    out.push_back({eng::colliderOf(o, cb.child), toGlm(cb.m_hitPointWorld),
                   glm::normalize(toGlm(cb.m_hitNormalWorld))});
  }
}

Collider* CandidateQueries::colliderOf(const btCollisionObject* candidate) {
  // Child -1 matches no child, so a compound body gives null while a body of one collider still
  // gives that collider.
  return eng::colliderOf(candidate, -1);
}

bool CandidateQueries::overlapsSphere(const std::vector<btCollisionObject*>& candidates,
                                      const glm::vec3& center, float radius) {
  // A zero or negative radius becomes 0.0001, so the sphere always has some size.
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe is never added to a world; the pair test needs only its shape and transform, and
  // both live on this stack frame.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  btVector3 low, high;
  sphere.getAabb(probe.getWorldTransform(), low, high);
  const btDbvtVolume bounds = btDbvtVolume::FromMM(low, high);
  Touches cb(&probe);
  for (btCollisionObject* o : candidates) {
    // Skips the costly pair test when the sphere's box misses the object's volume.
    if (!Intersect(volumeOf(o), bounds)) continue;
    bullet_->world.contactPairTest(&probe, o, cb);
    if (cb.found) return true;
  }
  return false;
}

}  // namespace eng
