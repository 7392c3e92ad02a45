#pragma once
// The mini-map radar: where the enabled HudIndicatorElements lie around the player, turned with his
// heading, out to `range` metres. The HUD draws a blip per contact.
#include <glm/glm.hpp>
#include <vector>

#include "platform/runtime/component.h"

namespace hud {

class HudIndicatorElement;

struct RadarContact {
  eng::Ref<HudIndicatorElement> element;
  glm::vec2 offset{0};  // metres from the player: x to his right, y ahead of him
};

class MiniMapRadar : public eng::Component {
  ENGINE_CLASS(MiniMapRadar, eng::Component)

  eng::Ref<eng::GameObject>
      player;        // the object at the radar's centre; the tagged "Player" when empty
  float range = 60;  // metres

  // Nothing while the radar is disabled or inactive, or without a player.
  std::vector<RadarContact> contacts();
  std::vector<glm::vec2> contactOffsets();

  static void bind(eng::Binder<MiniMapRadar>& b) {
    b.field("player", &MiniMapRadar::player).optional();
    b.field("range", &MiniMapRadar::range);
    b.method("contactOffsets", &MiniMapRadar::contactOffsets);
  }
};

}  // namespace hud
