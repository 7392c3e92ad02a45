#pragma once
// The component of type T that scene data must have put on an object. Its absence is a fault of
// the scene data: the error names the object and the type, and the engine logs it where it called
// the behaviour.
#include <fmt/format.h>

#include <stdexcept>

#include "platform/runtime/component.h"

template <typename T>
T& requiredComponent(const eng::GameObject& object) {
  if (T* component = object.getComponent<T>()) return *component;
  throw std::runtime_error(fmt::format("{} has no {}; add one to it in the scene data",
                                       object.path(), T::staticClass().name));
}
