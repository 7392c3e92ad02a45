/*
 * Decides which Bullet objects may meet and which Collider a hit belongs to. Both answers come
 * from the flags and owner stored on each object. PairFilter applies pairInteracts to broadphase
 * pairs, adding the physics world's own list of ignored pairs.
 */
#include "platform/physics/collision_rules.h"

#include "platform/physics/collider.h"
#include "platform/physics/layer_rules.h"
#include "platform/physics/physics_world.h"

namespace eng {

Collider* colliderOf(const btCollisionObject* o, int childIndex) {
  // Without the body flag the owner is the collider itself; with it, the colliders are found
  // through shape user pointers.
  if (!(flagsOf(o) & kBodyObject)) return static_cast<Collider*>(ownerOf(o));
  const btCollisionShape* shape = o->getCollisionShape();
  if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE)
    return static_cast<Collider*>(shape->getUserPointer());  // a body of one collider
  auto* compound = static_cast<const btCompoundShape*>(shape);
  // A compound hit with no valid child index cannot be traced to one collider.
  if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
  return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
}

Collider* colliderOf(const btCollisionObjectWrapper* w) {
  // For a compound's child the wrapper holds the child shape, so its own pointer is tried first.
  if (auto* c = static_cast<Collider*>(w->getCollisionShape()->getUserPointer())) return c;
  return colliderOf(w->getCollisionObject(), w->m_index);
}

bool pairInteracts(const btCollisionObject* a, const btCollisionObject* b) {
  int fa = flagsOf(a), fb = flagsOf(b);
  // A trigger pair needs one moving object, a solid pair one dynamic object; two static crates
  // never pair.
  bool interacts = ((fa | fb) & kTriggerObject) ? ((fa | fb) & kMovingObject) != 0
                                                : ((fa | fb) & kDynamicObject) != 0;
  if (!interacts) return false;
  const GameObject& objectA = ownerOf(a)->gameObject();
  const GameObject& objectB = ownerOf(b)->gameObject();
  // Colliders on the same object never meet each other.
  if (&objectA == &objectB) return false;
  const LayerRules& rules = layerRules();
  if (!((fa | fb) & kTriggerObject)) return rules.solidsMeet(objectA.layer(), objectB.layer());
  // Each trigger's layer must accept the other's layer, so two triggers need both directions to
  // agree.
  return (!(fa & kTriggerObject) || rules.triggerMeets(objectA.layer(), objectB.layer())) &&
         (!(fb & kTriggerObject) || rules.triggerMeets(objectB.layer(), objectA.layer()));
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
  auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
  auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
  return pairInteracts(oa, ob) && !physics_.ignored(oa, ob);
}

}  // namespace eng
