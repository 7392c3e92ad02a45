#pragma once
// Whether an object is `root` or lies beneath it.
#include "platform/runtime/object.h"

namespace kit {

inline bool isWithin(const eng::GameObject& object, const eng::GameObject& root) {
  for (const eng::GameObject* o = &object; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

}  // namespace kit
