/*
 * Recounts the lit beacons on each Refresh instead of keeping a running tally.
 */
#include "app/demo/demo_board.h"

#include <fmt/format.h>

#include "app/demo/demo_beacon.h"

ENGINE_REGISTER(app::DemoBoard)

namespace app {

int DemoBoard::litCount() const {
  int count = 0;
  // An object without a DemoBeacon is not counted as lit, though Refresh includes it in the total.
  for (const auto& beacon : beacons)
    if (const DemoBeacon* b = beacon->getComponent<DemoBeacon>(); b && b->lit) ++count;
  return count;
}

void DemoBoard::Refresh() {
  caption->text = fmt::format("{}: {} of {} lit", title, litCount(), beacons.size());
}

void DemoBoard::Restart() {
  for (const auto& beacon : beacons) {
    beacon->setActive(false);
    beacon->setActive(true);
  }
  Refresh();
}

}  // namespace app
