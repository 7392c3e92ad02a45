/*
 * Lets Bullet's pass over overlapping pairs skip trigger pairs at rest. Each pass advances the
 * step counter and drops stale looks, then Bullet calls nearCallback per pair, which weighs both
 * objects' looks and the pair's own step mark.
 */
#include "platform/physics/trigger_pair_dispatcher.h"

#include "platform/physics/collision_rules.h"

namespace eng {

TriggerPairDispatcher::TriggerPairDispatcher(btCollisionConfiguration* configuration)
    : btCollisionDispatcher(configuration) {
  setNearCallback(&TriggerPairDispatcher::nearCallback);
}

void TriggerPairDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                      const btDispatcherInfo& info,
                                                      btDispatcher* dispatcher) {
  ++step_;
  // Looks older than the last step tell nothing; their objects may be gone.
  std::erase_if(looks_, [&](const auto& entry) { return entry.second.step < step_ - 1; });
  btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
}

bool TriggerPairDispatcher::movedSinceLastStep(const btCollisionObject& o) {
  Look& look = looks_[&o];
  // An object in several pairs is compared once a step: its stored transform is already the
  // current one, so comparing again would report a moved object as still.
  if (look.step == step_) return look.moved;
  look.moved = look.step != step_ - 1 || !(look.transform == o.getWorldTransform());
  look.transform = o.getWorldTransform();
  look.step = step_;
  return look.moved;
}

void TriggerPairDispatcher::nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                         const btDispatcherInfo& info) {
  auto& self = static_cast<TriggerPairDispatcher&>(dispatcher);
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  if (!((flagsOf(a) | flagsOf(b)) & kTriggerObject)) {
    defaultNearCallback(pair, dispatcher, info);
    return;
  }
  // Both looks are taken whatever the answer, so the next step can compare with them.
  const bool movedA = self.movedSinceLastStep(*a);
  const bool movedB = self.movedSinceLastStep(*b);
  const bool tested = dispatcher.needsCollision(a, b);
  // A pair tested in step 7 carries 7 and may be skipped in step 8, which marks it 8 so that
  // skipping can go on.
  const bool unchanged = pair.m_algorithm && pair.m_internalTmpValue == self.step_ - 1;
  // Here step_ is at least 2, so 0 never matches the last step: a pair refused now is tested as
  // soon as it is allowed again.
  pair.m_internalTmpValue = tested ? self.step_ : 0;
  if (tested && unchanged && !movedA && !movedB) return;
  defaultNearCallback(pair, dispatcher, info);
}

}  // namespace eng
