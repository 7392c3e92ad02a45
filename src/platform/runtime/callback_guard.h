#pragma once
// The callback boundary: every call from the engine into a behaviour goes through here. A failure
// (an empty reference used, a bad argument) stops that callback only, keeping what it already did,
// and logs one line naming the behaviour, the operation and, for references, the field.
#include <string_view>

namespace eng {

class Component;

// Call from inside a catch block: logs the exception being handled.
void reportCallbackFailure(const Component* behaviour, std::string_view operation) noexcept;

template <typename F>
bool guarded(const Component* behaviour, std::string_view operation, F&& f) noexcept {
  try {
    f();
    return true;
  } catch (...) {
    reportCallbackFailure(behaviour, operation);
    return false;
  }
}

}  // namespace eng
