#pragma once
// The answers a simulated ad SDK owes: each runs at its due time on real (unscaled) seconds, from
// the world's frame on the main thread, so a paused game (time scale 0) still gets them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ads {

class AdAnswerQueue {
 public:
  using Answer = std::function<void()>;

  // `event` names the answer in the log line when it fails.
  void schedule(double due, std::string event, Answer answer);
  // Runs, in (due time, scheduling) order, every answer due at `now` that was scheduled before
  // this call: answers scheduled while it runs wait for the next call, so an answer that asks
  // again at once never loops within a frame.
  void runDue(double now);
  size_t pending() const { return answers_.size(); }
  // Makes the first pending answer named `event` due at `now`; false when there is none.
  bool hurry(const std::string& event, double now);

 private:
  struct Entry {
    double due;
    uint64_t order;
    std::string event;
    Answer answer;
  };
  std::vector<Entry> answers_;  // a handful at a time: scanned, not sorted
  uint64_t nextOrder_ = 0;
};

}  // namespace ads
