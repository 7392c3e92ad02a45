/*
 * Publishes the scene's canvas through Instance and requests the service that places the markers.
 * The canvas created last wins.
 */
#include "platform/hud_indicators/hud_indicator_canvas.h"

#include "platform/hud_indicators/hud_indicators.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER(hud::HudIndicatorCanvas)

namespace hud {

eng::Ref<HudIndicatorCanvas> HudIndicatorCanvas::Instance;

void HudIndicatorCanvas::onCreate() {
  if (Instance && Instance.get() != this)
    eng::Log::error("a second HudIndicatorCanvas takes over the markers from " +
                        Instance->gameObject().path() + "; keep one per scene",
                    &gameObject());
  Instance = this;
  world().service<HudIndicators>();
}

void HudIndicatorCanvas::onDestroy() {
  // Only the current holder clears it, so destroying a replaced canvas leaves the newer one in
  // place.
  if (Instance.get() == this) Instance.reset();
}

}  // namespace hud
