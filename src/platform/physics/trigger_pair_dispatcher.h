#pragma once
// The physics world's collision dispatcher. Bullet tests every pair in its pair cache each step;
// a pair with a trigger only tells whether the two overlap (nothing pushes, see
// contact_tracker.h), and while neither side moves the test keeps finding what it found. Such a
// pair, tested in the last step with both sides where they are now, keeps that step's contact
// points and is not tested again: a dropped gun's pickup sphere lying on the ground costs nothing.
#include <btBulletDynamicsCommon.h>

#include <unordered_map>

namespace eng {

class TriggerPairDispatcher : public btCollisionDispatcher {
 public:
  explicit TriggerPairDispatcher(btCollisionConfiguration* configuration);

  void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                 btDispatcher* dispatcher) override;

 private:
  static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                           const btDispatcherInfo& info);
  // Whether `o` is somewhere else than at its look in the last step (or had no look then).
  bool movedSinceLastStep(const btCollisionObject& o);

  struct Look {
    btTransform transform;
    int step = 0;        // the step it was taken in
    bool moved = false;  // that step's answer
  };
  // The objects of trigger pairs, looked at in this step or the last. A pair's
  // m_internalTmpValue holds the step that last tested (or rightly skipped) it.
  std::unordered_map<const btCollisionObject*, Look> looks_;
  int step_ = 1;  // above a new pair's 0
};

}  // namespace eng
