#pragma once
// The callback boundary: every call from the engine into a behaviour goes through here. A failure
// (an empty reference used, a bad argument) stops that callback only, keeping what it already did,
// and logs one line naming the behaviour, the operation and, for references, the field.
#include <string_view>

namespace eng {

class Component;

// Call from inside a catch block: logs the exception being handled.
void reportCallbackFailure(const Component* behaviour, std::string_view operation) noexcept;

namespace detail {
// Calls into behaviours in progress, nested ones included. A scene switch asked for while any
// runs waits for the end of the frame, so nothing they iterate is freed under them.
inline int callbacksRunning = 0;
struct CallbackScope {
  CallbackScope() noexcept { ++callbacksRunning; }
  ~CallbackScope() { --callbacksRunning; }
  CallbackScope(const CallbackScope&) = delete;
  CallbackScope& operator=(const CallbackScope&) = delete;
};
}  // namespace detail

template <typename F>
bool guarded(const Component* behaviour, std::string_view operation, F&& f) noexcept {
  detail::CallbackScope scope;
  try {
    f();
    return true;
  } catch (...) {
    reportCallbackFailure(behaviour, operation);
    return false;
  }
}

}  // namespace eng
