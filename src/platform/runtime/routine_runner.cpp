/*
 * Drives coroutines from wait to wait. The wait functions stamp a condition with the current
 * world's time, co_await stores it in the routine's promise, and resumeFrame or resumePhysics
 * later asks ready whether it holds. Entries own their coroutine handles; stopping one just marks
 * it, and sweep destroys it once no resume is in progress.
 */
#include "platform/runtime/routine_runner.h"

#include "platform/runtime/callback_guard.h"
#include "platform/runtime/component.h"
#include "platform/runtime/world.h"

namespace eng {

namespace {
// Records the current frame or step number, which ready requires to have passed. A wait begun in
// frame 100 thus ends in frame 101 at the earliest, even waitSeconds(0).
WaitCondition since(WaitCondition::Kind kind, double until = 0) {
  const Time& t = World::current().time;
  WaitCondition c;
  c.kind = kind;
  c.until = until;
  c.afterStep = kind == WaitCondition::Kind::PhysicsStep ? t.physicsSteps : t.frame;
  return c;
}
}  // namespace

WaitAwaiter waitSeconds(float seconds) {
  return {since(WaitCondition::Kind::ScaledSeconds, World::current().time.gameTime + seconds)};
}
WaitAwaiter waitRealSeconds(float seconds) {
  return {since(WaitCondition::Kind::RealSeconds, World::current().time.realTime + seconds)};
}
WaitAwaiter waitFrame() {
  return {since(WaitCondition::Kind::Frame)};
}
WaitAwaiter waitPhysicsStep() {
  return {since(WaitCondition::Kind::PhysicsStep)};
}
WaitAwaiter waitUntil(std::function<bool()> condition) {
  WaitAwaiter a{since(WaitCondition::Kind::Predicate)};
  a.condition.predicate = std::move(condition);
  return a;
}

RoutineRunner::~RoutineRunner() {
  clear();
}

// Takes over the coroutine handle; an empty routine is ignored. Entries are allocated singly, so
// the reference given to resume stays valid when a nested start grows the vector.
void RoutineRunner::start(Component& owner, Routine routine) {
  Routine::Handle h = routine.release();
  if (!h) return;
  entries_.push_back(std::make_unique<Entry>(Entry{h, Ref<Component>(&owner), &owner}));
  resume(*entries_.back());
  if (depth_ == 0) sweep();
}

// Called from inside a routine, this must not destroy the coroutine that is still executing, so
// freeing is left to the sweep at depth 0.
void RoutineRunner::stopAll(const Component& owner) {
  for (auto& e : entries_)
    if (e->ownerAddress == &owner) e->stopped = true;
  if (depth_ == 0) sweep();
}

bool RoutineRunner::ready(const Entry& e, bool physicsPhase) const {
  const WaitCondition& w = e.handle.promise().wait;
  using K = WaitCondition::Kind;
  // Physics waits are answered in the physics phase alone, and the other kinds in the frame phase
  // alone.
  if (physicsPhase) return w.kind == K::PhysicsStep && time_.physicsSteps > w.afterStep;
  if (w.kind == K::PhysicsStep || time_.frame <= w.afterStep) return false;
  switch (w.kind) {
    case K::ScaledSeconds:
      return time_.gameTime >= w.until;
    case K::RealSeconds:
      return time_.realTime >= w.until;
    case K::Predicate:
      // An empty predicate counts as already true.
      return !w.predicate || w.predicate();
    default:
      return true;
  }
}

void RoutineRunner::resume(Entry& e) {
  if (e.stopped || !e.owner) {
    e.stopped = true;
    return;
  }
  // Keeps nested passes from resuming a coroutine that is already running, and sweep from
  // destroying it.
  e.resuming = true;
  ++depth_;
  // Cleared before resuming, because the next co_await writes its condition into the promise
  // during resume; clearing afterwards would lose it.
  e.handle.promise().wait = {};
  {
    detail::CallbackScope scope;
    e.handle.resume();
  }
  --depth_;
  e.resuming = false;
  // The promise caught the exception, so it is rethrown here to make the report from within a
  // catch block.
  if (auto error = e.handle.promise().error) {
    e.handle.promise().error = nullptr;
    try {
      std::rethrow_exception(error);
    } catch (...) {
      reportCallbackFailure(e.owner.get(), "sequence");
    }
    e.stopped = true;
  }
  if (e.handle.done()) e.stopped = true;
}

void RoutineRunner::resumeFrame() {
  // The raised depth holds off sweeps, so indices stay valid while routines start or stop others.
  // The loops go by index because a start may reallocate the vector.
  ++depth_;
  // Predicates may throw (a missing reference); such a routine stops like any failed step.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.stopped || e.resuming) continue;
    bool due = false;
    try {
      due = ready(e, false);
    } catch (...) {
      reportCallbackFailure(e.owner.get(), "sequence condition");
      e.stopped = true;
    }
    if (due) resume(e);
  }
  --depth_;
  sweep();
}

void RoutineRunner::resumePhysics() {
  ++depth_;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (!e.stopped && !e.resuming && ready(e, true)) resume(e);
  }
  --depth_;
  sweep();
}

void RoutineRunner::sweep() {
  if (depth_ != 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
    if (!e->stopped || e->resuming) return false;
    e->handle.destroy();
    return true;
  });
}

size_t RoutineRunner::running() const {
  size_t n = 0;
  for (auto& e : entries_) n += e->stopped ? 0 : 1;
  return n;
}

// Call this only while no routine is executing: destroying a coroutine that is not suspended is
// undefined behaviour.
void RoutineRunner::clear() {
  for (auto& e : entries_) e->handle.destroy();
  entries_.clear();
}

}  // namespace eng
