#pragma once
// Timed sequences as C++20 coroutines. A sequence is a member operation returning Routine; it is
// started on a behaviour, runs synchronously up to its first wait, and then resumes from the
// world's frame loop. Sequences end when their owner's object is deactivated or the owner is
// destroyed; disabling the owner does not end them.
//
//   eng::Routine Door::OpenSlowly() {
//     co_await eng::waitSeconds(0.5f);      // scaled game time, frozen at time scale 0
//     co_await eng::waitUntil([this] { return ready; });
//   }
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

struct WaitCondition {
  enum class Kind { None, ScaledSeconds, RealSeconds, Frame, PhysicsStep, Predicate };
  Kind kind = Kind::None;
  double until = 0;        // scaled or real time at which the wait ends
  uint64_t afterStep = 0;  // frame or physics-step number after which the wait ends
  std::function<bool()> predicate;
};

class Routine {
 public:
  struct promise_type {
    WaitCondition wait;
    std::exception_ptr error;
    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  // Hands the coroutine over to the runner.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Awaitable that records the wait condition in the promise and suspends.
struct WaitAwaiter {
  WaitCondition condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(condition); }
  void await_resume() const noexcept {}
};

WaitAwaiter waitSeconds(float seconds);                  // scaled game time
WaitAwaiter waitRealSeconds(float seconds);              // unscaled real time
WaitAwaiter waitFrame();                                 // resumes in the next frame
WaitAwaiter waitPhysicsStep();                           // resumes after the next physics step
WaitAwaiter waitUntil(std::function<bool()> condition);  // polled once a frame

}  // namespace eng
