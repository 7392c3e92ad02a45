#pragma once
// The trigger overlaps and solid contacts found by each physics step, and the events they raise:
// onTriggerEnter / onTriggerExit when a pair with a trigger starts or stops overlapping, and
// onContact when two solid colliders start touching. Each event goes to every active behaviour
// on both objects that is a CollisionListener, with the other collider. A pair starts when the
// shapes interpenetrate and ends once they are apart by more than Bullet's contact margin (2 cm),
// so resting contacts do not flicker. A collider leaving the physics world ends its pairs without
// events.
#include <cstdint>
#include <vector>

#include "platform/runtime/handle.h"

class btDispatcher;

namespace eng {

class Collider;

class ContactTracker {
 public:
  // Reads the contact manifolds of the step just taken and delivers the events it implies.
  void update(btDispatcher& dispatcher);
  void forget(const Collider& c);
  void forgetPair(const Collider& a, const Collider& b);

 private:
  struct Pair {
    uint64_t key;  // the colliders' slot indices, lower first: a deterministic order
    Collider* a;
    Collider* b;
    bool trigger;
    bool touching;  // interpenetrating (a new pair starts only then)
  };
  enum class EventKind { TriggerEnter, TriggerExit, Contact };
  struct Event {
    EventKind kind;
    Ref<Collider> a;
    Ref<Collider> b;
  };

  void collect(btDispatcher& dispatcher);
  void diff();
  void deliver();

  std::vector<Pair> tracked_;  // sorted by key
  std::vector<Pair> found_;
  std::vector<Event> events_;
};

}  // namespace eng
