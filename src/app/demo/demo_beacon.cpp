/*
 * Schedules Light on activation and changes `lit` and the glow object together in show, so the two
 * agree.
 */
#include "app/demo/demo_beacon.h"

#include "platform/runtime/log.h"

ENGINE_REGISTER(app::DemoBeacon)

namespace app {

void DemoBeacon::onActivate() {
  show(false);
  invoke(&DemoBeacon::Light, delay);
  eng::Log::info(fmt::format("{} lights up in {} s", label, delay), &gameObject());
}

void DemoBeacon::onDeactivate() {
  cancelInvokes();
  show(false);
}

void DemoBeacon::Light() {
  // A beacon that is already lit stops here, without raising onLit a second time.
  if (lit) return;
  show(true);
  eng::Log::info(fmt::format("{} is lit after {} frames", label, framesActive), &gameObject());
  onLit.raise();
}

void DemoBeacon::show(bool on) {
  lit = on;
  if (glow) glow->setActive(on);
}

}  // namespace app
