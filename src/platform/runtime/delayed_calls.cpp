/*
 * Puts calls into the heap that runDue empties, and searches it for live ones.
 */
#include "platform/runtime/delayed_calls.h"

#include "platform/runtime/component.h"

namespace eng {

void DelayedCalls::schedule(Component& owner, uint32_t epoch, const MethodInfo& method, double due,
                            float period) {
  // The method is kept by address, so its MethodInfo must outlive the call.
  heap_.push(Call{due, nextOrder_++, Ref<Component>(&owner), epoch, &method, period});
}

bool DelayedCalls::has(const Component& owner, uint32_t epoch, const MethodInfo* method) const {
  // Linear, but only the console and tests ask.
  struct Access : std::priority_queue<Call, std::vector<Call>, Later> {
    static const std::vector<Call>& items(
        const std::priority_queue<Call, std::vector<Call>, Later>& q) {
      // The queue's container `c` is protected; naming it through a derived struct gives read
      // access without copying the heap.
      return q.*&Access::c;
    }
  };
  for (const Call& c : Access::items(heap_)) {
    // A null `method` matches any operation.
    if (c.owner.get() == &owner && c.epoch == epoch && (!method || c.method == method)) return true;
  }
  return false;
}

}  // namespace eng
