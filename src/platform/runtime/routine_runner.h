#pragma once
// Runs timed sequences: resumes each suspended routine when its wait condition holds.
#include <memory>
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/routine.h"

namespace eng {

struct Time;

class RoutineRunner {
 public:
  explicit RoutineRunner(const Time& time) : time_(time) {}
  ~RoutineRunner();
  // Runs the first step at once, up to its first wait.
  void start(Component& owner, Routine routine);
  void stopAll(const Component& owner);
  void resumeFrame();    // scaled, real, frame and condition waits
  void resumePhysics();  // physics-step waits
  size_t running() const;
  void clear();

 private:
  struct Entry {
    Routine::Handle handle;
    Ref<Component> owner;
    const Component* ownerAddress;
    bool stopped = false;
    bool resuming = false;
  };
  bool ready(const Entry& e, bool physicsPhase) const;
  void resume(Entry& e);
  void sweep();

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  int depth_ = 0;  // nested resumes in progress; finished entries are freed at depth 0
};

}  // namespace eng
