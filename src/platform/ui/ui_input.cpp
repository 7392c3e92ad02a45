#include "platform/ui/ui_input.h"

ENGINE_REGISTER(eng::UiInput)

namespace eng {

// A scan rather than a registry: input events come at human rates, and a scan cannot go stale
// when a world is torn down without deactivation callbacks.
UiInput* UiInput::current() {
  if (!World::exists()) return nullptr;
  for (Component* c : World::current().findObjectsOfType(staticClass()))
    if (c->isActiveAndEnabled()) return static_cast<UiInput*>(c);
  return nullptr;
}

}  // namespace eng
