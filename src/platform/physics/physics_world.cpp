#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/character_body.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision_rules.h"
#include "platform/physics/contact_tracker.h"
#include "platform/physics/joint.h"
#include "platform/physics/layer_rules.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/log.h"

namespace eng {

namespace {

// Every object takes part in the pair filter; the filter groups are not used.
constexpr int kFilterGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kFilterMask = btBroadphaseProxy::AllFilter;
constexpr float kMinMass = 1e-3f;
// The share of a joint's pivot gap closed each step: high, so a ragdoll does not stretch when
// it lands (at Bullet's 0.2 two bones drifted 7 cm apart on a 5 m drop; at 0.8, 3 mm).
constexpr float kJointPullBack = 0.8f;

// Drag per second as Bullet's damping: speed × (1 - damping)^dt = speed × e^(-drag·dt).
float dampingFor(float drag) {
  return 1.0f - std::exp(-std::max(drag, 0.0f));
}

template <typename T, typename Slot>
void swapRemove(std::vector<T*>& list, T& item, Slot slot) {
  size_t index = item.*slot;
  list[index] = list.back();
  list[index]->*slot = index;
  list.pop_back();
}

}  // namespace

PhysicsWorld::PhysicsWorld(World&)
    : filter_(std::make_unique<PairFilter>(*this)),
      bullet_(std::make_unique<Bullet>()),
      contacts_(std::make_unique<ContactTracker>()) {
  btDiscreteDynamicsWorld& dynamics = bullet_->dynamics;
  dynamics.setGravity(btVector3(0, -kGravity, 0));
  // Static objects sleep; their bounds are updated here when they move.
  dynamics.setForceUpdateAllAabbs(false);
  bullet_->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Components normally leave first (the world frees objects before services); any still here
  // must not call back into this world.
  for (Joint* j : joints_) {
    if (j->constraint_) bullet_->dynamics.removeConstraint(j->constraint_.get());
    j->constraint_.reset();
    j->physics_ = nullptr;
  }
  for (Collider* c : colliders_) {
    if (c->object_) bullet_->dynamics.removeCollisionObject(c->object_.get());
    c->object_.reset();
    c->body_ = nullptr;
    c->physics_ = nullptr;
  }
  for (Rigidbody* rb : bodies_) {
    bullet_->dynamics.removeRigidBody(rb->body_.get());
    rb->body_.reset();
    rb->shape_.reset();
    rb->colliders_.clear();
    rb->physics_ = nullptr;
  }
  for (Collider* c : colliders_) c->shape_.reset();
}

// ---- the step ----

void PhysicsWorld::physicsStep(float dt) {
  syncFromObjects();
  syncBodies();
  connectJoints();
  restStillMovers();
  bullet_->dynamics.stepSimulation(dt, 0);  // one step of exactly dt
  writeBackBodies();
  contacts_->update(bullet_->dispatcher);
}

void PhysicsWorld::syncFromObjects() {
  fresh_.clear();  // every collider is checked here
  rebuild_.clear();
  for (Collider* c : colliders_) {
    if (!c->shape_) continue;  // leaving with its object
    const Transform& transform = c->gameObject().transform();
    if (!c->object_) {
      // Part of a rigid body, which carries the pose: only the scale shapes it.
      if (shapeOutOfDate(*c, worldScale(transform))) rebuild_.push_back(c);
      continue;
    }
    const WorldPose pose = c->pose_.of(transform);
    if (shapeOutOfDate(*c, pose.scale)) {
      rebuild_.push_back(c);
    } else if (poseMoved(pose, c->syncedPose_)) {
      moveStandalone(*c, pose);
    }
    if (c->gameObject().layer() != c->builtLayer_) reenterOnNewLayer(*c);
  }
  for (Collider* c : rebuild_) {
    unplace(*c);
    place(*c);
  }
}

// Bullet wakes every body sharing a contact pair with an awake kinematic object, each step: a
// still one (a dead soldier's capsule) would keep the ragdoll and the gun lying in it awake for
// good. A moving solid that has not moved since the last step sleeps through this one; the bodies
// awake about it still meet it.
void PhysicsWorld::restStillMovers() {
  for (Collider* c : colliders_) {
    if (!c->object_ || !c->builtMoving_ || c->builtTrigger_) continue;
    const btTransform& t = c->object_->getWorldTransform();
    const glm::vec3 origin = toGlm(t.getOrigin());
    const glm::mat3 basis(toGlm(t.getBasis()[0]), toGlm(t.getBasis()[1]), toGlm(t.getBasis()[2]));
    const bool moved = origin != c->steppedOrigin_ || basis != c->steppedBasis_;
    c->steppedOrigin_ = origin;
    c->steppedBasis_ = basis;
    if (moved) {
      c->object_->forceActivationState(DISABLE_DEACTIVATION);
    } else {
      c->object_->forceActivationState(ISLAND_SLEEPING);
      // As the step does for awake objects: the broadphase keeps it among its moving entries,
      // so queries meet objects in the order they did.
      bullet_->dynamics.updateSingleAabb(c->object_.get());
    }
  }
}

void PhysicsWorld::syncBodies() {
  // Sibling bodies (a soldier's hit zones) are listed together: their parent's world matrix is
  // built once for them all, as nothing moves during this pass.
  const GameObject* parent = nullptr;
  glm::mat4 parentWorld(1.0f);
  for (Rigidbody* rb : bodies_) {
    const int layer = rb->gameObject().layer();
    if (rb->settings() != rb->applied_ ||
        (layer != rb->builtLayer_ && !layerRules().sameRules(layer, rb->builtLayer_)))
      rebuildBody(*rb);
    rb->builtLayer_ = layer;
    const Transform& transform = rb->gameObject().transform();
    if (transform.parent() && transform.parent() != parent) {
      parent = transform.parent();
      parentWorld = parent->transform().worldMatrix();
    }
    // As worldPose, with the parent's matrix shared.
    const WorldPose pose =
        transform.parent()
            ? WorldPose{glm::vec3(parentWorld * glm::vec4(transform.localPosition, 1.0f)),
                        transform.rotation(), worldScale(transform)}
            : worldPose(transform);
    if (!poseMoved(pose, rb->syncedPose_)) continue;
    // Kinematic: Bullet derives the body's velocity from the move. Dynamic: a teleport.
    btRigidBody& body = *rb->body_;
    body.setWorldTransform(toBt(pose));
    if (!rb->applied_.isKinematic) {
      body.setInterpolationWorldTransform(toBt(pose));
      body.activate(true);
    }
    bullet_->dynamics.updateSingleAabb(&body);
    rb->syncedPose_ = pose;
  }
}

void PhysicsWorld::writeBackBodies() {
  struct Moved {
    int depth;
    Rigidbody* body;
  };
  std::vector<Moved> moved;
  bool nested = false;
  for (Rigidbody* rb : bodies_) {
    if (rb->applied_.isKinematic || !rb->body_->isActive()) continue;
    int depth = 0;
    for (GameObject* p = rb->gameObject().parent(); p; p = p->parent()) ++depth;
    nested |= depth > 0;
    moved.push_back({depth, rb});
  }
  // A parent's move carries its children, so parents are placed first.
  if (nested)
    std::stable_sort(moved.begin(), moved.end(),
                     [](const Moved& a, const Moved& b) { return a.depth < b.depth; });
  for (const Moved& m : moved) {
    const btTransform& t = m.body->body_->getWorldTransform();
    Transform& transform = m.body->gameObject().transform();
    transform.setPosition(toGlm(t.getOrigin()));
    transform.setRotation(toGlm(t.getRotation()));
    m.body->syncedPose_ = worldPose(transform);
  }
}

// ---- colliders ----

namespace {

btTransform colliderTransform(const glm::vec3& center, bool upright, const WorldPose& pose) {
  glm::vec3 position = pose.position + pose.rotation * (center * pose.scale);
  glm::quat rotation = upright ? glm::quat(1, 0, 0, 0) : pose.rotation;
  return btTransform(toBt(rotation), toBt(position));
}

}  // namespace

void PhysicsWorld::addCollider(Collider& c) {
  c.physics_ = this;
  c.registrySlot_ = colliders_.size();
  colliders_.push_back(&c);
  fresh_.push_back(&c);
  place(c);
  if (c.isCharacter()) replaceCollidersOn(c.gameObject(), true);
}

void PhysicsWorld::removeCollider(Collider& c, bool objectAlive) {
  if (c.physics_ != this) return;
  unplace(c);
  contacts_->forget(c);
  std::erase_if(ignored_, [&](const auto& pair) { return pair.first == &c || pair.second == &c; });
  swapRemove(colliders_, c, &Collider::registrySlot_);
  std::erase(fresh_, &c);
  c.physics_ = nullptr;
  if (objectAlive && c.isCharacter()) replaceCollidersOn(c.gameObject(), true);
}

void PhysicsWorld::place(Collider& c) {
  GameObject& o = c.gameObject();
  const WorldPose pose = worldPose(o.transform());
  c.shape_ = c.makeShape(pose.scale);
  c.shape_->setUserPointer(&c);
  c.builtParameters_ = c.shapeParameters();
  c.builtCenter_ = c.center;
  c.builtScale_ = pose.scale;
  c.builtTrigger_ = c.actsAsTrigger();
  c.builtLayer_ = o.layer();
  c.syncedPose_ = pose;
  if (!c.builtTrigger_ && c.joinsBodies()) {
    if (Rigidbody* rb = bodyOn(o)) {
      c.body_ = rb;
      rb->colliders_.push_back(&c);
      rebuildBody(*rb);
      return;
    }
  }
  c.builtMoving_ = c.isCharacter() || objectMoves(o);
  auto object = std::make_unique<btCollisionObject>();
  object->setCollisionShape(c.shape_.get());
  object->setUserPointer(static_cast<Component*>(&c));
  object->setUserIndex((c.builtMoving_ ? kMovingObject : 0) |
                       (c.builtTrigger_ ? kTriggerObject : 0));
  int flags =
      c.builtMoving_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  if (c.builtTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  // Moving objects and triggers stay awake so they meet resting bodies; static solids sleep.
  object->forceActivationState(c.builtMoving_ || c.builtTrigger_ ? DISABLE_DEACTIVATION
                                                                 : ISLAND_SLEEPING);
  object->setWorldTransform(colliderTransform(c.builtCenter_, c.isCharacter(), pose));
  bullet_->dynamics.addCollisionObject(object.get(), kFilterGroup, kFilterMask);
  c.object_ = std::move(object);
  if (!c.builtTrigger_) wakeBodiesNear(*c.object_);
}

void PhysicsWorld::unplace(Collider& c) {
  if (Rigidbody* rb = c.body_) {
    std::erase(rb->colliders_, &c);
    c.body_ = nullptr;
    rebuildBody(*rb);
  } else if (c.object_) {
    if (!c.builtTrigger_) wakeBodiesNear(*c.object_);  // what rested on it falls
    bullet_->dynamics.removeCollisionObject(c.object_.get());
    c.object_.reset();
  }
  c.shape_.reset();
}

bool PhysicsWorld::shapeOutOfDate(const Collider& c, const glm::vec3& scale) const {
  return c.shapeParameters() != c.builtParameters_ || c.center != c.builtCenter_ ||
         scale != c.builtScale_ || c.actsAsTrigger() != c.builtTrigger_;
}

bool PhysicsWorld::objectMoves(const GameObject& o) const {
  for (const auto& component : o.components()) {
    const ClassInfo& type = component->classInfo();
    if (type.isA(Rigidbody::staticClass()) &&
        static_cast<const Rigidbody&>(*component).physics_ == this)
      return true;
    if (type.isA(CharacterBody::staticClass()) &&
        static_cast<const Collider&>(*component).physics_ == this)
      return true;
  }
  return false;
}

Rigidbody* PhysicsWorld::bodyOn(const GameObject& o) const {
  for (const auto& component : o.components())
    if (component->classInfo().isA(Rigidbody::staticClass())) {
      auto* rb = static_cast<Rigidbody*>(component.get());
      if (rb->physics_ == this) return rb;
    }
  return nullptr;
}

void PhysicsWorld::replaceCollidersOn(const GameObject& o, bool onlyIfMovingChanged) {
  const bool moves = objectMoves(o);
  for (const auto& component : o.components()) {
    if (!component->classInfo().isA(Collider::staticClass())) continue;
    auto& c = static_cast<Collider&>(*component);
    if (c.physics_ != this || !c.shape_) continue;
    if (onlyIfMovingChanged && (!c.object_ || c.isCharacter() || c.builtMoving_ == moves)) continue;
    unplace(c);
    place(c);
  }
}

void PhysicsWorld::moveStandalone(Collider& c, const WorldPose& pose) {
  btCollisionObject& object = *c.object_;
  const bool staticSolid = !c.builtTrigger_ && !c.builtMoving_;
  if (staticSolid) wakeBodiesNear(object);
  object.setWorldTransform(colliderTransform(c.builtCenter_, c.isCharacter(), pose));
  bullet_->dynamics.updateSingleAabb(&object);
  if (staticSolid) wakeBodiesNear(object);
  c.syncedPose_ = pose;
}

void PhysicsWorld::reenterOnNewLayer(Collider& c) {
  const int layer = c.gameObject().layer();
  const bool reenter = !layerRules().sameRules(layer, c.builtLayer_);
  c.builtLayer_ = layer;
  if (!reenter) return;
  // Bullet consults the pair filter only for pairs it finds: enter again to be judged anew.
  bullet_->dynamics.removeCollisionObject(c.object_.get());
  bullet_->dynamics.addCollisionObject(c.object_.get(), kFilterGroup, kFilterMask);
}

void PhysicsWorld::syncCollider(Collider& c) {
  if (c.physics_ != this || !c.shape_) return;
  const WorldPose pose = c.pose_.of(c.gameObject().transform());
  if (shapeOutOfDate(c, pose.scale)) {
    unplace(c);
    place(c);
  } else if (c.object_ && poseMoved(pose, c.syncedPose_)) {
    moveStandalone(c, pose);
  }
}

void PhysicsWorld::settleNewColliders() {
  std::vector<Collider*> fresh;
  fresh.swap(fresh_);
  for (Collider* c : fresh) syncCollider(*c);
}

void PhysicsWorld::wakeBodiesNear(const btCollisionObject& o) {
  constexpr float kReach = 0.05f;  // bodies resting on it are just outside its bounds
  btVector3 low, high;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), low, high);
  low -= btVector3(kReach, kReach, kReach);
  high += btVector3(kReach, kReach, kReach);
  // A moving static solid (a collider under a walking character) asks this every step: with few
  // rigid bodies about, looking at each is cheaper than asking the broadphase. Both wake the same
  // bodies, those whose broadphase bounds meet the box.
  constexpr size_t kFewBodies = 64;
  if (bodies_.size() <= kFewBodies) {
    const btDbvtVolume box = btDbvtVolume::FromMM(low, high);
    for (Rigidbody* rb : bodies_) {
      btRigidBody& body = *rb->body_;
      const auto* proxy = static_cast<const btDbvtProxy*>(body.getBroadphaseHandle());
      if ((flagsOf(&body) & kDynamicObject) && proxy && Intersect(proxy->leaf->volume, box))
        body.activate(true);
    }
    return;
  }
  struct Waker : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (flagsOf(other) & kDynamicObject) other->activate(true);
      return true;
    }
  } waker;
  bullet_->broadphase.aabbTest(low, high, waker);
}

// ---- rigid bodies ----

void PhysicsWorld::addRigidbody(Rigidbody& rb) {
  GameObject& o = rb.gameObject();
  if (bodyOn(o)) {
    Log::error(
        "Rigidbody left out of physics: the object already has one; remove the extra "
        "Rigidbody",
        &o);
    return;
  }
  rb.physics_ = this;
  rb.bodySlot_ = bodies_.size();
  bodies_.push_back(&rb);
  const WorldPose pose = worldPose(o.transform());
  rb.syncedPose_ = pose;
  rb.body_ =
      std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, nullptr));
  rb.body_->setUserPointer(static_cast<Component*>(&rb));
  rb.body_->setWorldTransform(toBt(pose));
  rb.body_->setInterpolationWorldTransform(toBt(pose));
  rebuildBody(rb);
  if (!rb.isKinematic) {
    rb.body_->setLinearVelocity(toBt(rb.pendingVelocity_));
    rb.body_->setAngularVelocity(toBt(rb.pendingAngularVelocity_));
  }
  // Solid colliders already here join the body; the others now move with it.
  replaceCollidersOn(o, false);
}

void PhysicsWorld::removeRigidbody(Rigidbody& rb, bool objectAlive) {
  if (rb.physics_ != this) return;
  disconnectJointsOf(rb);
  btRigidBody& body = *rb.body_;
  wakeBodiesNear(body);
  bullet_->dynamics.removeRigidBody(&body);
  std::vector<Collider*> orphans;
  orphans.swap(rb.colliders_);
  for (Collider* c : orphans) c->body_ = nullptr;
  rb.body_.reset();
  rb.shape_.reset();
  swapRemove(bodies_, rb, &Rigidbody::bodySlot_);
  rb.physics_ = nullptr;
  for (Collider* c : orphans) c->shape_.reset();
  // Colliders staying in the world without the body become static; when the whole object is
  // leaving they leave right after.
  if (!objectAlive || !rb.gameObject().activeInHierarchy()) return;
  for (Collider* c : orphans)
    if (c->physics_ == this) place(*c);
  replaceCollidersOn(rb.gameObject(), true);
}

void PhysicsWorld::rebuildBody(Rigidbody& rb) {
  btRigidBody& body = *rb.body_;
  if (body.getBroadphaseHandle()) bullet_->dynamics.removeRigidBody(&body);
  const Rigidbody::Settings s = rb.settings();
  const bool wasKinematic = rb.applied_.isKinematic;

  std::unique_ptr<btCollisionShape> shape;
  if (rb.colliders_.empty()) {
    shape = std::make_unique<btEmptyShape>();
  } else if (rb.colliders_.size() == 1 && rb.colliders_[0]->builtCenter_ == glm::vec3(0)) {
    // One centred collider is the body's shape itself, so Bullet can sweep it (a grenade).
    body.setCollisionShape(rb.colliders_[0]->shape_.get());
    rb.shape_.reset();
  } else {
    auto compound =
        std::make_unique<btCompoundShape>(false, static_cast<int>(rb.colliders_.size()));
    for (Collider* c : rb.colliders_)
      compound->addChildShape(
          btTransform(btQuaternion::getIdentity(), toBt(c->builtCenter_ * c->builtScale_)),
          c->shape_.get());
    shape = std::move(compound);
  }
  if (shape) {
    body.setCollisionShape(shape.get());
    rb.shape_ = std::move(shape);
  }

  const float mass = s.isKinematic ? 0.0f : std::max(s.mass, kMinMass);
  btVector3 inertia(0, 0, 0);
  if (!s.isKinematic) {
    if (rb.colliders_.empty()) {
      inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a solid ball of 0.5 m radius
    } else {
      body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    }
  }
  body.setMassProps(mass, inertia);
  body.updateInertiaTensor();
  int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
  if (s.isKinematic) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.forceActivationState(DISABLE_DEACTIVATION);
  } else if (wasKinematic || body.getActivationState() == DISABLE_DEACTIVATION) {
    body.forceActivationState(ACTIVE_TAG);
  }
  body.setCollisionFlags(flags);
  body.setFlags(s.useGravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                             : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  body.setGravity(s.useGravity ? btVector3(0, -kGravity, 0) : btVector3(0, 0, 0));
  body.setDamping(dampingFor(s.drag), dampingFor(s.angularDrag));
  // Fast small bodies (a grenade) are swept so they do not pass through thin walls.
  body.setCcdMotionThreshold(0);
  if (!s.isKinematic && !rb.colliders_.empty()) {
    btVector3 low, high;
    body.getCollisionShape()->getAabb(btTransform::getIdentity(), low, high);
    btVector3 half = (high - low) * 0.5f;
    float smallest = std::min({half.x(), half.y(), half.z()});
    body.setCcdMotionThreshold(smallest);
    body.setCcdSweptSphereRadius(smallest * 0.8f);
  }
  body.setUserIndex(kBodyObject | kMovingObject | (s.isKinematic ? 0 : kDynamicObject));
  rb.builtLayer_ = rb.gameObject().layer();
  bullet_->dynamics.addRigidBody(&body, kFilterGroup, kFilterMask);
  body.activate(true);
  rb.applied_ = s;
}

// ---- joints ----

void PhysicsWorld::addJoint(Joint& j) {
  j.physics_ = this;
  joints_.push_back(&j);
}

void PhysicsWorld::removeJoint(Joint& j) {
  if (j.physics_ != this) return;
  if (j.constraint_) bullet_->dynamics.removeConstraint(j.constraint_.get());
  j.constraint_.reset();
  j.bodyA_ = j.bodyB_ = nullptr;
  std::erase(joints_, &j);
  j.physics_ = nullptr;
}

void PhysicsWorld::disconnectJointsOf(const Rigidbody& rb) {
  for (Joint* j : joints_) {
    if (!j->constraint_ || (j->bodyA_ != &rb && j->bodyB_ != &rb)) continue;
    bullet_->dynamics.removeConstraint(j->constraint_.get());
    j->constraint_.reset();
    j->bodyA_ = j->bodyB_ = nullptr;
  }
}

void PhysicsWorld::connectJoints() {
  for (Joint* j : joints_) {
    if (j->constraint_ && j->connectedBody.get() != j->bodyB_) {
      bullet_->dynamics.removeConstraint(j->constraint_.get());
      j->constraint_.reset();
    }
    if (!j->constraint_) connect(*j);
  }
}

void PhysicsWorld::connect(Joint& j) {
  Rigidbody* a = bodyOn(j.gameObject());
  Rigidbody* b = j.connectedBody.get();
  if (!a || a == b) {
    if (!j.reportedMissingBody_)
      Log::error(a ? "Joint holds nothing: it is connected to its own object's Rigidbody; connect "
                     "another body, or none to hold it to the world"
                   : "Joint holds nothing: its object has no Rigidbody in the physics world; add "
                     "an enabled Rigidbody to it",
                 &j.gameObject());
    j.reportedMissingBody_ = true;
    return;
  }
  if (b && b->physics_ != this) return;  // waits until the connected body is in the world
  if (!b && j.hadBody_) return;          // its body is gone: it does not grab the world instead
  j.reportedMissingBody_ = false;
  j.hadBody_ = b != nullptr;

  const WorldPose pose = worldPose(j.gameObject().transform());
  glm::vec3 axis = glm::length(j.axis) > 1e-6f ? glm::normalize(j.axis) : glm::vec3(0, 1, 0);
  // Bullet's cone twists about the frame's X axis.
  btTransform frameA(shortestArcQuat(btVector3(1, 0, 0), toBt(axis)), toBt(j.anchor * pose.scale));
  btRigidBody& bodyA = *a->body_;
  btRigidBody& bodyB = b ? *b->body_ : btTypedConstraint::getFixedBody();
  btTransform frameB = bodyB.getWorldTransform().inverse() * (bodyA.getWorldTransform() * frameA);
  auto constraint = std::make_unique<btConeTwistConstraint>(bodyA, bodyB, frameA, frameB);
  constraint->setLimit(glm::radians(j.swingLimit), glm::radians(j.swingLimit),
                       glm::radians(j.twistLimit));
  for (int axis = 0; axis < 3; ++axis)
    constraint->setParam(BT_CONSTRAINT_ERP, kJointPullBack, axis);
  bullet_->dynamics.addConstraint(constraint.get(), b != nullptr);  // linked bodies pass through
  j.constraint_ = std::move(constraint);
  j.bodyA_ = a;
  j.bodyB_ = b;
}

// ---- ignoring ----

namespace {

std::pair<const Collider*, const Collider*> orderedPair(const Collider* a, const Collider* b) {
  return a < b ? std::pair(a, b) : std::pair(b, a);
}

template <typename F>
void forEachCollider(const btCollisionObject* o, F f) {
  if (flagsOf(o) & kBodyObject) {
    for (const Collider* c : static_cast<const Rigidbody*>(ownerOf(o))->colliders()) f(c);
  } else {
    f(static_cast<const Collider*>(ownerOf(o)));
  }
}

}  // namespace

size_t PhysicsWorld::PairHash::operator()(
    const std::pair<const Collider*, const Collider*>& p) const {
  const size_t h = std::hash<const Collider*>()(p.first);
  return h ^ (std::hash<const Collider*>()(p.second) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2));
}

bool PhysicsWorld::ignored(const btCollisionObject* a, const btCollisionObject* b) const {
  if (ignored_.empty()) return false;
  bool found = false;
  forEachCollider(a, [&](const Collider* x) {
    forEachCollider(b, [&](const Collider* y) { found |= ignored_.count(orderedPair(x, y)) > 0; });
  });
  return found;
}

void PhysicsWorld::ignoreCollision(Collider& a, Collider& b, bool ignore) {
  if (a.physics_ != this || b.physics_ != this) {
    Log::error(
        fmt::format("IgnoreCollision between {} and {} refused: both colliders must be in "
                    "the physics world (enabled, on active objects)",
                    a.gameObject().path(), b.gameObject().path()));
    return;
  }
  auto bulletObjectOf = [](Collider& c) -> btCollisionObject* {
    return c.body_ ? static_cast<btCollisionObject*>(c.body_->body_.get()) : c.object_.get();
  };
  if (ignore) {
    if (!ignored_.insert(orderedPair(&a, &b)).second) return;
    contacts_->forgetPair(a, b);
    btCollisionObject* oa = bulletObjectOf(a);
    btCollisionObject* ob = bulletObjectOf(b);
    if (oa && ob && oa->getBroadphaseHandle() && ob->getBroadphaseHandle())
      bullet_->broadphase.getOverlappingPairCache()->removeOverlappingPair(
          oa->getBroadphaseHandle(), ob->getBroadphaseHandle(), &bullet_->dispatcher);
  } else {
    if (ignored_.erase(orderedPair(&a, &b)) == 0) return;
    // Bullet finds pairs when objects enter the broadphase: enter `a` again.
    if (a.body_) {
      rebuildBody(*a.body_);
    } else if (btCollisionObject* o = a.object_.get()) {
      bullet_->dynamics.removeCollisionObject(o);
      bullet_->dynamics.addCollisionObject(o, kFilterGroup, kFilterMask);
    }
  }
}

}  // namespace eng
