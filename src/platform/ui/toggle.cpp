/*
 * Stores a changed state and, once live, raises onValueChanged.
 */
#include "platform/ui/toggle.h"

ENGINE_REGISTER(eng::Toggle)

namespace eng {

void Toggle::setIsOn(bool on) {
  if (on == isOn.get()) return;
  isOn.store(on);
  if (live_) onValueChanged.raise(on);
}

}  // namespace eng
