#pragma once
// The enabled HUD markers of a world, placed on the screen after every behaviour's frame (so the
// camera has moved for the frame), for the canvas to draw and the radar to read.
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/world.h"

namespace hud {

class HudIndicatorElement;

class HudIndicators : public eng::WorldService {
 public:
  explicit HudIndicators(eng::World&) {}

  void add(HudIndicatorElement& element);
  void remove(HudIndicatorElement& element);
  // The enabled and active elements, in the order they were enabled.
  const std::vector<eng::Ref<HudIndicatorElement>>& elements();

  void frame() override;
  void sceneUnloaded() override { elements_.clear(); }

 private:
  std::vector<eng::Ref<HudIndicatorElement>> elements_;
};

}  // namespace hud
