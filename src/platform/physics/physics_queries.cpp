// The physics world's queries: rays, sweeps and contact tests on the Bullet world, filtered by
// layer mask and trigger policy, with hits traced back to colliders.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_rules.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/query_rays.h"
#include "platform/physics/rigidbody.h"

namespace eng {

namespace {

// Judges an object from its broadphase proxy alone, so a rejected one costs no shape test.
// `physics` is read only when `self` is set, and must then be set too.
struct QueryFilter {
  uint32_t layerMask = kAllLayers;
  QueryTriggers triggers = QueryTriggers::Ignore;
  const btCollisionObject* self = nullptr;  // a moving collider's Bullet object
  const PhysicsWorld* physics = nullptr;    // with `self`: skips what it ignores

  bool accepts(const btBroadphaseProxy* proxy) const {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if ((flagsOf(o) & kTriggerObject) && triggers == QueryTriggers::Ignore) return false;
    // For a rigid body the owner is the Rigidbody, so the layer of its object decides for all the
    // colliders in its shape.
    const GameObject& object = ownerOf(o)->gameObject();
    if (!layerInMask(object.layer(), layerMask)) return false;
    // A moving collider meets nothing on its own object, as in the step (collision_rules.h).
    return !self || (&object != &ownerOf(self)->gameObject() && !physics->ignored(self, o));
  }
};

// Bullet gives no shape info for a simple shape, hence -1. For a compound the field holds the
// child's index, for a mesh the triangle's; a mesh never joins a body, so the two are not
// confused.
int childIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
  return info ? info->m_triangleIndex : -1;
}

btVector3 worldNormal(const btVector3& normal, bool inWorldSpace, const btCollisionObject* o) {
  return inWorldSpace ? normal : o->getWorldTransform().getBasis() * normal;
}

// Keeps the nearest hit, and adds to Bullet's own callback the child index that colliderOf() needs
// to name one collider of a body.
struct ClosestRay : btCollisionWorld::ClosestRayResultCallback {
  ClosestRay(const btVector3& from, const btVector3& to, const QueryFilter& f)
      : ClosestRayResultCallback(from, to), filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.accepts(proxy) && mayBeCloser(proxy);
  }
  // An object whose shape the ray reaches only past the closest hit so far cannot give a closer
  // one (a hit equal to it does not count either), so its shape is not tested.
  bool mayBeCloser(const btBroadphaseProxy* proxy) const {
    // The fraction starts at 1, so there is no earlier hit to compare with yet.
    if (m_closestHitFraction >= 1) return true;
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    btVector3 low, high;
    o->getCollisionShape()->getAabb(o->getWorldTransform(), low, high);
    // Growing the box makes the cull err towards testing a shape, so rounding at a box face does
    // not lose a hit.
    const btVector3 slack(kRayHitSlack, kRayHitSlack, kRayHitSlack);
    const btVector3 delta = m_rayToWorld - m_rayFromWorld;
    // With a hit at 0.4 so far, a box entered at 0.6 is skipped and one entered at 0.3 is tested.
    return entryFraction(m_rayFromWorld, delta, low - slack, high + slack) <= m_closestHitFraction;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // Bullet calls this only for hits nearer than the last, so the child stays in step with the
    // object the base class stores.
    child = childIndexOf(r.m_localShapeInfo);
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  QueryFilter filter;
  int child = -1;
};

struct AllRays : btCollisionWorld::RayResultCallback {
  explicit AllRays(const QueryFilter& f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    m_collisionObject = r.m_collisionObject;
    if (Collider* c = colliderOf(r.m_collisionObject, childIndexOf(r.m_localShapeInfo)))
      found.push_back({c, r.m_hitFraction,
                       worldNormal(r.m_hitNormalLocal, normalInWorldSpace, r.m_collisionObject)});
    // The fraction stays at 1; returning the hit's own would make Bullet drop everything behind
    // it.
    return m_closestHitFraction;  // keeps looking
  }
  struct Found {
    Collider* collider;
    float fraction;
    btVector3 normal;
  };
  QueryFilter filter;
  std::vector<Found> found;
};

// Keeps the nearest hit that opposes the motion. `motion` must not be zero, since it serves both
// as the direction to compare normals with and as a fallback normal.
struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
  ClosestSweep(const QueryFilter& f, const btVector3& m, bool skipStart)
      : filter(f), motion(m), skipStartOverlaps(skipStart) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                           bool normalInWorldSpace) override {
    btVector3 n = worldNormal(r.m_hitNormalLocal, normalInWorldSpace, r.m_hitCollisionObject);
    // A zero normal cannot be normalised, so the hit is treated as head-on.
    if (n.fuzzyZero()) n = -motion.normalized();
    n.normalize();
    // For motion (1, 0, 0), a normal of (-1, 0, 0) gives -1 and counts, while (0, 1, 0) gives 0:
    // the shape slides along that surface and is not stopped. Returning the old fraction leaves
    // the search range as it was.
    if (n.dot(motion) >= 0) return m_closestHitFraction;  // moving away from it
    if (skipStartOverlaps && r.m_hitFraction <= 0) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    object = r.m_hitCollisionObject;
    child = childIndexOf(r.m_localShapeInfo);
    point = r.m_hitPointLocal;  // world space for sweeps
    normal = n;
    return m_closestHitFraction;
  }
  QueryFilter filter;
  btVector3 motion;
  bool skipStartOverlaps;
  const btCollisionObject* object = nullptr;
  int child = -1;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};
};

// Collects the colliders that touch a probe object. Bullet reports a collider once per contact
// point, so repeats are dropped here.
struct Overlaps : btCollisionWorld::ContactResultCallback {
  Overlaps(const QueryFilter& f, const btCollisionObject* p) : filter(f), probe(p) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet also reports points that are still apart but within its contact margin.
    if (cp.getDistance() > 0) return 0;
    // The probe can come as either side of the pair; the other side is the one wanted.
    Collider* c = colliderOf(w0->getCollisionObject() == probe ? w1 : w0);
    if (c && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
    return 0;
  }
  QueryFilter filter;
  const btCollisionObject* probe;
  std::vector<Collider*> found;
};

struct DeepestContact : btCollisionWorld::ContactResultCallback {
  DeepestContact(const QueryFilter& f, const btCollisionObject* s) : filter(f), self(s) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.accepts(proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Distances are negative inside a shape: -0.01 followed by -0.03 leaves a depth of 0.03. As
    // depth starts at 0, a bare touch is not recorded.
    if (-cp.getDistance() <= depth) return 0;
    depth = -cp.getDistance();
    // The normal points from B towards A; the mover is pushed along it when it is A.
    normal = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    return 0;
  }
  QueryFilter filter;
  const btCollisionObject* self;
  float depth = 0;
  btVector3 normal{0, 0, 0};
};

// The normal must not be zero, because it is normalised here. The tag is copied into the hit,
// while the collider, object and body are raw pointers that do not keep their targets alive.
RaycastHit makeHit(Collider& c, const glm::vec3& point, const btVector3& normal, float distance) {
  RaycastHit hit;
  hit.collider = &c;
  hit.point = point;
  hit.normal = glm::normalize(toGlm(normal));
  hit.distance = distance;
  hit.object = &c.gameObject();
  hit.tag = hit.object->tag();
  hit.rigidbody = c.attachedRigidbody();
  return hit;
}

}  // namespace

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, uint32_t layerMask, QueryTriggers triggers) {
  // Has to come before the ray test, so that colliders enabled earlier in the frame can be hit.
  settleNewColliders();
  glm::vec3 unit;
  if (!prepareRay(direction, maxDistance, unit)) return false;
  const btVector3 from = toBt(origin), to = toBt(origin + unit * maxDistance);
  ClosestRay cb(from, to, {layerMask, triggers});
  bullet_->dynamics.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  Collider* c = colliderOf(cb.m_collisionObject, cb.child);
  // `hit` is assigned only after a collider is known, which leaves the caller's value untouched on
  // every false return.
  if (!c) return false;
  // The fraction covers the whole ray: 0.25 of a 40 m ray is a hit at 10 m.
  hit = makeHit(*c, toGlm(cb.m_hitPointWorld), cb.m_hitNormalWorld,
                cb.m_closestHitFraction * maxDistance);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const glm::vec3& origin,
                                                 const glm::vec3& direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggers triggers) {
  settleNewColliders();
  std::vector<RaycastHit> hits;
  glm::vec3 unit;
  if (!prepareRay(direction, maxDistance, unit)) return hits;
  AllRays cb({layerMask, triggers});
  bullet_->dynamics.rayTest(toBt(origin), toBt(origin + unit * maxDistance), cb);
  // A mesh, or a ray through a body, can give a collider several hits: keep its nearest.
  std::sort(cb.found.begin(), cb.found.end(),
            [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
  // In sorted order the first entry of a collider is its nearest: A at 0.2, B at 0.3 and A at 0.5
  // give A, then B.
  for (const AllRays::Found& f : cb.found) {
    bool seen = std::any_of(hits.begin(), hits.end(),
                            [&](const RaycastHit& h) { return h.collider == f.collider; });
    if (!seen)
      hits.push_back(makeHit(*f.collider, origin + unit * (f.fraction * maxDistance), f.normal,
                             f.fraction * maxDistance));
  }
  return hits;
}

bool PhysicsWorld::sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                              float maxDistance, RaycastHit& hit, uint32_t layerMask,
                              QueryTriggers triggers) {
  settleNewColliders();
  glm::vec3 unit;
  if (!prepareRay(direction, maxDistance, unit)) return false;
  // A zero or negative radius becomes 0.1 mm, so the sweep still has a valid sphere.
  btSphereShape sphere(std::max(radius, 1e-4f));
  const btVector3 from = toBt(origin), to = toBt(origin + unit * maxDistance);
  // The last argument drops hits at fraction 0, that is, colliders the sphere already overlaps at
  // its origin.
  ClosestSweep cb({layerMask, triggers}, to - from, true);
  bullet_->dynamics.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), cb);
  Collider* c = cb.object ? colliderOf(cb.object, cb.child) : nullptr;
  if (!c) return false;
  hit = makeHit(*c, toGlm(cb.point), cb.normal, cb.m_closestHitFraction * maxDistance);
  return true;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const glm::vec3& center, float radius,
                                                   uint32_t layerMask, QueryTriggers triggers) {
  settleNewColliders();
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe is not added to the world. contactTest uses it only during the call, so it and its
  // shape can live on the stack.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  Overlaps cb({layerMask, triggers}, &probe);
  bullet_->dynamics.contactTest(&probe, cb);
  // `found` is a member of a local, which a plain return would copy.
  return std::move(cb.found);
}

// The broadphase's own volume of the collider's Bullet object: rays and contact tests only look
// at objects whose volume they cross.
bool PhysicsWorld::queryBounds(const Collider& collider, glm::vec3& low, glm::vec3& high) {
  settleNewColliders();
  if (collider.physics_ != this) return false;
  // A collider without a Bullet object of its own is looked up through its body, and the bounds
  // are then those of the whole body.
  const btCollisionObject* object = collider.object_
                                        ? collider.object_.get()
                                        : (collider.body_ ? collider.body_->body_.get() : nullptr);
  const auto* proxy =
      object ? static_cast<const btDbvtProxy*>(object->getBroadphaseHandle()) : nullptr;
  if (!proxy || !proxy->leaf) return false;
  // The tree leaf's volume can be larger than the proxy's own box, because Bullet pads it to avoid
  // updating the tree for small moves.
  low = toGlm(proxy->leaf->volume.Mins());
  high = toGlm(proxy->leaf->volume.Maxs());
  return true;
}

namespace {

struct Gather : btBroadphaseAabbCallback {
  Gather(const QueryFilter& f, std::vector<btCollisionObject*>& o) : filter(f), found(o) {}
  bool process(const btBroadphaseProxy* proxy) override {
    if (filter.accepts(proxy))
      found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
    // Returning true carries on to the next proxy.
    return true;
  }
  QueryFilter filter;
  std::vector<btCollisionObject*>& found;
};

}  // namespace

// Gathers once the objects that sweep(), ray() and deepestPenetration() then test, which spares a
// broadphase search for each of them. `reach` must cover the whole move: an object outside the
// widened box is missed by all three.
void PhysicsWorld::gatherMoveCandidates(const Collider& mover, const btConvexShape& shape,
                                        const glm::vec3& center, const glm::vec3& reach,
                                        uint32_t layerMask, MoveCandidates& out) {
  settleNewColliders();
  out.objects.clear();
  // Without a Bullet object for the mover the list stays empty, so later sweeps find nothing in
  // the way.
  if (!mover.object_) return;
  Gather gather({layerMask, QueryTriggers::Ignore, mover.object_.get(), this}, out.objects);
  btVector3 low, high;
  shape.getAabb(btTransform(btQuaternion::getIdentity(), toBt(center)), low, high);
  const btVector3 margin = toBt(reach);
  // The reach is added on both sides of each axis: a box from -0.5 to 0.5 with a reach of 2 is
  // searched from -2.5 to 2.5.
  bullet_->broadphase.aabbTest(low - margin, high + margin, gather);
}

// Unlike the gathering for a move, this has no mover to leave out, so only the layer mask and the
// trigger rule apply. The pointers are valid only while their objects exist.
void PhysicsWorld::gatherQueryCandidates(const glm::vec3& low, const glm::vec3& high,
                                         uint32_t layerMask, std::vector<btCollisionObject*>& out) {
  settleNewColliders();
  out.clear();
  Gather gather({layerMask, QueryTriggers::Ignore}, out);
  bullet_->broadphase.aabbTest(toBt(low), toBt(high), gather);
}

namespace {

// An object taken out of the Bullet world has no proxy, and then counts as not meeting the box.
bool boundsMeet(const btVector3& low, const btVector3& high, const btCollisionObject* o) {
  const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
  return proxy && TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax);
}

}  // namespace

// As Bullet's convexSweepTest, over the candidates: the first hit at the very start ends it.
std::optional<PhysicsWorld::SweepHit> PhysicsWorld::sweep(const MoveCandidates& candidates,
                                                          const btConvexShape& shape,
                                                          const glm::vec3& from,
                                                          const glm::vec3& to) const {
  // Without motion there is no direction for ClosestSweep to judge normals by.
  if (from == to) return std::nullopt;
  const btTransform start(btQuaternion::getIdentity(), toBt(from));
  const btTransform end(btQuaternion::getIdentity(), toBt(to));
  btVector3 low, high, endLow, endHigh;
  shape.getAabb(start, low, high);
  shape.getAabb(end, endLow, endHigh);
  // The union of both end boxes covers the path, as the shape does not turn: a sphere of radius
  // 0.5 going from x = 0 to 4 spans -0.5 to 4.5.
  low.setMin(endLow);
  high.setMax(endHigh);
  // The default filter is enough, since the candidates were filtered when gathered. Unlike
  // sphereCast(), starting overlaps count here and come back as fraction 0.
  ClosestSweep cb({}, toBt(to - from), false);
  for (btCollisionObject* o : candidates.objects) {
    if (cb.m_closestHitFraction == 0) break;
    if (!boundsMeet(low, high, o)) continue;
    btCollisionWorld::objectQuerySingle(&shape, start, end, o, o->getCollisionShape(),
                                        o->getWorldTransform(), cb, 0);
  }
  if (!cb.object) return std::nullopt;
  return SweepHit{cb.m_closestHitFraction, toGlm(cb.point), toGlm(cb.normal)};
}

std::optional<PhysicsWorld::SweepHit> PhysicsWorld::ray(const MoveCandidates& candidates,
                                                        const glm::vec3& from,
                                                        const glm::vec3& to) const {
  const btVector3 start = toBt(from), end = toBt(to);
  // A ray along an axis gives a box of no thickness, which still works because the box test counts
  // touching as meeting.
  btVector3 low = start, high = start;
  low.setMin(end);
  high.setMax(end);
  ClosestRay cb(start, end, {});
  const btTransform startPose(btQuaternion::getIdentity(), start);
  const btTransform endPose(btQuaternion::getIdentity(), end);
  for (btCollisionObject* o : candidates.objects) {
    // Nothing can come before fraction 0, so the remaining candidates are not tested.
    if (cb.m_closestHitFraction == 0) break;
    if (!boundsMeet(low, high, o)) continue;
    btCollisionWorld::rayTestSingle(startPose, endPose, o, o->getCollisionShape(),
                                    o->getWorldTransform(), cb);
  }
  if (!cb.hasHit()) return std::nullopt;
  return SweepHit{cb.m_closestHitFraction, toGlm(cb.m_hitPointWorld),
                  glm::normalize(toGlm(cb.m_hitNormalWorld))};
}

// Tests the mover's Bullet object where it stands now, so its transform must be up to date before
// the call. Only the single deepest contact is returned; a mover caught in two objects has to be
// tested again after being pushed out of one.
std::optional<PhysicsWorld::Penetration> PhysicsWorld::deepestPenetration(
    const MoveCandidates& candidates, const Collider& mover) {
  btCollisionObject* self = mover.object_.get();
  if (!self) return std::nullopt;
  btVector3 low, high;
  self->getCollisionShape()->getAabb(self->getWorldTransform(), low, high);
  DeepestContact cb({}, self);
  for (btCollisionObject* o : candidates.objects)
    if (boundsMeet(low, high, o)) bullet_->dynamics.contactPairTest(self, o, cb);
  // No contact deeper than 0 means nothing to resolve, and a zero normal gives no direction to
  // push in.
  if (cb.depth <= 0 || cb.normal.fuzzyZero()) return std::nullopt;
  // Moving the mover by depth along this normal takes it out of that contact.
  return Penetration{glm::normalize(toGlm(cb.normal)), cb.depth};
}

}  // namespace eng
