#pragma once
// The component of type T that scene data must have put on an object. Its absence is a fault of
// the scene data: require throws MissingComponent, whose message names the object and the type and
// says how to fix it ("/Player has no CharacterBody; add one to it in the scene data"). The engine
// logs it where it called the behaviour, and that callback stops there.
#include <stdexcept>

#include "platform/runtime/object.h"

namespace eng {

struct ClassInfo;

class MissingComponent : public std::runtime_error {
 public:
  MissingComponent(const GameObject& object, const ClassInfo& type);
};

template <typename T>
T& require(const GameObject& object) {
  if (T* component = object.getComponent<T>()) return *component;
  throw MissingComponent(object, T::staticClass());
}

}  // namespace eng
