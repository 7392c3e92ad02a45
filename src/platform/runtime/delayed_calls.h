#pragma once
// Delayed calls of a behaviour's operations by name, once or repeating, on scaled game time.
// Kept in a binary heap ordered by (due time, scheduling order): advancing a frame costs
// O(calls due · log n), and a frame with nothing due costs one comparison.
#include <cstdint>
#include <queue>
#include <vector>

#include "platform/runtime/handle.h"

namespace eng {

struct MethodInfo;

class DelayedCalls {
 public:
  struct Call {
    double due;
    uint64_t order;  // scheduling order; ties on `due` run in this order
    Ref<Component> owner;
    uint32_t epoch;  // the owner's cancel epoch when scheduled
    const MethodInfo* method;
    float period;  // > 0 repeats
  };

  void schedule(Component& owner, uint32_t epoch, const MethodInfo& method, double due,
                float period);
  // Runs every call due at `now` that was scheduled before `orderLimit` (calls scheduled during
  // this frame wait for the next one). `run` performs one call and returns false when the owner
  // is gone or cancelled, so a repeating call is not rescheduled.
  template <typename Run>
  void runDue(double now, uint64_t orderLimit, Run&& run);
  uint64_t nextOrder() const { return nextOrder_; }
  size_t pending() const { return heap_.size(); }
  // Pending calls of `method` on `owner` that are still live.
  bool has(const Component& owner, uint32_t epoch, const MethodInfo* method) const;
  void clear() { heap_ = {}; }

 private:
  struct Later {
    bool operator()(const Call& a, const Call& b) const {
      return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
  };
  std::priority_queue<Call, std::vector<Call>, Later> heap_;
  uint64_t nextOrder_ = 0;
};

template <typename Run>
void DelayedCalls::runDue(double now, uint64_t orderLimit, Run&& run) {
  while (!heap_.empty() && heap_.top().due <= now && heap_.top().order < orderLimit) {
    Call call = heap_.top();
    heap_.pop();
    if (run(call) && call.period > 0 && call.owner) {
      // A repeat keeps its scheduling order so a long frame catches up on every period it spans.
      call.due += call.period;
      heap_.push(call);
    }
  }
}

}  // namespace eng
