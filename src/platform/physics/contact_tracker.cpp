/*
 * Turns the contact manifolds of a finished physics step into enter, exit and contact callbacks.
 * The stages must run in order: collect() reduces the manifolds to one entry per collider pair,
 * diff() compares these with the pairs tracked since the step before and queues events, and
 * deliver() calls the listeners. Both pair lists are sorted by the same key, which lets diff()
 * merge them in one pass. Queued events hold refs instead of raw pointers, because a handler may
 * destroy a collider that a later event names.
 */
#include "platform/physics/contact_tracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/physics/collision_listener.h"
#include "platform/physics/collision_rules.h"
#include "platform/runtime/callback_guard.h"

namespace eng {

// The listener's callbacks are protected; this is their one caller.
class PhysicsDispatch {
 public:
  static void triggerEnter(CollisionListener& l, Collider& other) { l.onTriggerEnter(other); }
  static void triggerExit(CollisionListener& l, Collider& other) { l.onTriggerExit(other); }
  static void contact(CollisionListener& l, Collider& other) { l.onContact(other); }
};

namespace {

bool isCompound(const btCollisionObject* o) {
  return o->getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE;
}

// The argument order does not matter: slots 7 and 3 give 3 << 32 | 7 either way. Widening to 64
// bits comes first, so the shift does not lose the lower index.
uint64_t pairKey(const Collider& a, const Collider& b) {
  uint64_t x = a.slotIndex(), y = b.slotIndex();
  return x < y ? (x << 32 | y) : (y << 32 | x);
}

}  // namespace

void ContactTracker::update(btDispatcher& dispatcher) {
  collect(dispatcher);
  diff();
  deliver();
}

void ContactTracker::collect(btDispatcher& dispatcher) {
  found_.clear();
  auto add = [this](Collider* a, Collider* b, bool trigger, bool touching) {
    if (!a || !b || a == b) return;
    // Bullet may list the two bodies either way round; ordering the pointers like the key keeps a
    // pair's a and b the same from step to step.
    if (a->slotIndex() > b->slotIndex()) std::swap(a, b);
    found_.push_back({pairKey(*a, *b), a, b, trigger, touching});
  };
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    // Bullet keeps a manifold while two bounding boxes overlap, even when the shapes have no
    // contact point.
    if (points == 0) continue;
    const btCollisionObject* oa = m->getBody0();
    const btCollisionObject* ob = m->getBody1();
    const int flags = flagsOf(oa) | flagsOf(ob);
    const bool trigger = flags & kTriggerObject;
    if (isCompound(oa) || isCompound(ob)) {
      // A rigid body of several colliders: its points name the child collider they touch.
      for (int p = 0; p < points; ++p) {
        const btManifoldPoint& pt = m->getContactPoint(p);
        add(colliderOf(oa, pt.m_index0), colliderOf(ob, pt.m_index1), trigger,
            pt.getDistance() <= 0);
      }
    } else {
      // The nearest point decides for the whole pair: distances 0.01 and -0.002 give -0.002, so
      // the pair is touching.
      float closest = m->getContactPoint(0).getDistance();
      for (int p = 1; p < points; ++p)
        closest = std::min(closest, m->getContactPoint(p).getDistance());
      add(colliderOf(oa, -1), colliderOf(ob, -1), trigger, closest <= 0);
    }
  }
  std::sort(found_.begin(), found_.end(),
            [](const Pair& p, const Pair& q) { return p.key < q.key; });
  // One entry per collider pair, touching if any of its points is.
  size_t out = 0;
  // Compacts in place, which the sort makes possible by putting equal keys side by side: keys 5,
  // 5, 9 become 5, 9 with `out` at 2.
  for (size_t i = 0; i < found_.size(); ++i) {
    if (out > 0 && found_[out - 1].key == found_[i].key) {
      found_[out - 1].touching |= found_[i].touching;
    } else {
      found_[out++] = found_[i];
    }
  }
  found_.resize(out);
}

void ContactTracker::diff() {
  events_.clear();
  std::vector<Pair> next;
  next.reserve(found_.size());
  size_t t = 0, f = 0;
  while (t < tracked_.size() || f < found_.size()) {
    // Tracked keys 2, 5 against found keys 5, 8: 2 has ended, 5 goes on and 8 is new.
    if (f == found_.size() || (t < tracked_.size() && tracked_[t].key < found_[f].key)) {
      const Pair& ended = tracked_[t++];
      if (ended.trigger) events_.push_back({EventKind::TriggerExit, ended.a, ended.b});
    } else if (t == tracked_.size() || found_[f].key < tracked_[t].key) {
      const Pair& started = found_[f++];
      // A pair that is only within the margin is not tracked, so the next step sees it as new
      // again.
      if (!started.touching) continue;
      events_.push_back(
          {started.trigger ? EventKind::TriggerEnter : EventKind::Contact, started.a, started.b});
      next.push_back(started);
    } else {
      // A tracked pair stays tracked without touching, for as long as it still has contact points.
      next.push_back(found_[f++]);
      ++t;
    }
  }
  tracked_.swap(next);
}

namespace {

void send(GameObject& receiver, Collider& other, const char* operation,
          void (*call)(CollisionListener&, Collider&)) {
  // Handlers may add components; those added now miss this event.
  std::vector<Ref<Component>> behaviours;
  behaviours.reserve(receiver.components().size());
  for (const auto& c : receiver.components()) behaviours.emplace_back(c.get());
  for (const Ref<Component>& ref : behaviours) {
    // An earlier handler in this loop may have destroyed or disabled this component.
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* listener = dynamic_cast<CollisionListener*>(c))
      guarded(c, operation, [&] { call(*listener, other); });
  }
}

}  // namespace

void ContactTracker::deliver() {
  for (const Event& e : events_) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    // A collider that left the world during this delivery is owed nothing more.
    if (!a || !b || !a->inPhysicsWorld() || !b->inPhysicsWorld()) continue;
    switch (e.kind) {
      case EventKind::TriggerEnter:
        send(a->gameObject(), *b, "onTriggerEnter", &PhysicsDispatch::triggerEnter);
        send(b->gameObject(), *a, "onTriggerEnter", &PhysicsDispatch::triggerEnter);
        break;
      case EventKind::TriggerExit:
        send(a->gameObject(), *b, "onTriggerExit", &PhysicsDispatch::triggerExit);
        send(b->gameObject(), *a, "onTriggerExit", &PhysicsDispatch::triggerExit);
        break;
      case EventKind::Contact:
        send(a->gameObject(), *b, "onContact", &PhysicsDispatch::contact);
        send(b->gameObject(), *a, "onContact", &PhysicsDispatch::contact);
        break;
    }
  }
  events_.clear();
}

// diff() makes refs from the raw pointers in tracked_ a step later, so a collider has to be
// forgotten before it is destroyed.
void ContactTracker::forget(const Collider& c) {
  std::erase_if(tracked_, [&](const Pair& p) { return p.a == &c || p.b == &c; });
}

// If the two are still touching at the next update, they count as a new pair and raise their event
// again.
void ContactTracker::forgetPair(const Collider& a, const Collider& b) {
  uint64_t key = pairKey(a, b);
  std::erase_if(tracked_, [&](const Pair& p) { return p.key == key; });
}

}  // namespace eng
