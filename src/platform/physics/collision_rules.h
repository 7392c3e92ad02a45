#pragma once
// How the physics world marks its Bullet objects, and which pairs of them interact:
//   - two solid colliders interact when at least one belongs to a dynamic rigid body;
//   - a pair with a trigger interacts when at least one side moves (it is a rigid body, dynamic
//     or kinematic, a character body, or a collider on the object of one);
//   - colliders of the same object never interact, nor a pair told to ignore each other, nor
//     a pair on layers whose rules keep them apart (layer_rules.h).
#include <btBulletDynamicsCommon.h>

namespace eng {

class Collider;
class Component;
class PhysicsWorld;

// Bits of a Bullet object's user index. Its user pointer is the owning Component: the Collider,
// or for a rigid body the Rigidbody. Every collider's shape points at its collider; a body's
// shape is its one centred collider's, or a compound of them.
enum BulletObjectFlags : int {
  kDynamicObject = 1,
  kMovingObject = 2,
  kTriggerObject = 4,
  kBodyObject = 8,
};

inline int flagsOf(const btCollisionObject* o) {
  return o->getUserIndex();
}
inline Component* ownerOf(const btCollisionObject* o) {
  return static_cast<Component*>(o->getUserPointer());
}

// The collider a hit on `o` belongs to; `childIndex` picks a rigid body's collider.
Collider* colliderOf(const btCollisionObject* o, int childIndex);
// The same, from a contact's wrapper: compound children carry their collider on their shape.
Collider* colliderOf(const btCollisionObjectWrapper* w);

// The interaction rules above, without the ignore list.
bool pairInteracts(const btCollisionObject* a, const btCollisionObject* b);

// Keeps pairs that do not interact out of Bullet's pair cache, so they cost nothing per step.
class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld& physics) : physics_(physics) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

 private:
  const PhysicsWorld& physics_;
};

}  // namespace eng
