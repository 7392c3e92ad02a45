#pragma once
// The HUD's layer of markers, one per gameplay scene. While it is enabled and active, the marker of
// every enabled HudIndicatorElement follows its object on the main camera's screen; while it is
// not, no marker shows.
#include "platform/runtime/component.h"

namespace hud {

class HudIndicatorCanvas : public eng::Component {
  ENGINE_CLASS(HudIndicatorCanvas, eng::Component)

  // The loaded scene's canvas: set on creation, empty once it is destroyed.
  static eng::Ref<HudIndicatorCanvas> Instance;

  float edgeMargin = 40;  // pixels between a marker held at the edge and the screen's border

  bool shown() const { return isActiveAndEnabled(); }

  static void bind(eng::Binder<HudIndicatorCanvas>& b) {
    b.field("edgeMargin", &HudIndicatorCanvas::edgeMargin);
    b.method("shown", &HudIndicatorCanvas::shown);
  }

 protected:
  void onCreate() override;
  void onDestroy() override;
};

}  // namespace hud
