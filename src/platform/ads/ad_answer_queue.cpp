/*
 * Keeps the pending callbacks unsorted and, on each run, scans for the earliest one due until none
 * is left.
 */
#include "platform/ads/ad_answer_queue.h"

#include <algorithm>

#include "platform/runtime/callback_guard.h"

namespace ads {

void AdAnswerQueue::schedule(double due, std::string event, Answer answer) {
  answers_.push_back({due, nextOrder_++, std::move(event), std::move(answer)});
}

bool AdAnswerQueue::hurry(const std::string& event, double now) {
  for (Entry& e : answers_) {
    if (e.event != event) continue;
    // The minimum leaves an answer that is already overdue at its earlier time, so it keeps its
    // place in the order.
    e.due = std::min(e.due, now);
    return true;
  }
  return false;
}

void AdAnswerQueue::runDue(double now) {
  // If this is 5, orders 0 to 4 may run now; an answer scheduled meanwhile gets 5 or more and is
  // passed over.
  const uint64_t orderLimit = nextOrder_;
  for (;;) {
    // An answer may schedule others while it runs, so look again each time.
    auto next = answers_.end();
    for (auto it = answers_.begin(); it != answers_.end(); ++it) {
      if (it->due > now || it->order >= orderLimit) continue;
      if (next == answers_.end() || it->due < next->due ||
          (it->due == next->due && it->order < next->order))
        next = it;
    }
    if (next == answers_.end()) return;
    // Taken out before it runs, since an answer that schedules another may reallocate the vector
    // and invalidate `next`.
    Entry entry = std::move(*next);
    answers_.erase(next);
    eng::guarded(nullptr, entry.event, entry.answer);
  }
}

}  // namespace ads
