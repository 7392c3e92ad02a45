/*
 * Lists the enrolled HUD elements near the player as offsets relative to his heading. contacts()
 * finds the centre, builds flat ahead and right axes and projects each element's horizontal
 * distance onto them.
 */
#include "platform/hud_indicators/mini_map_radar.h"

#include "platform/hud_indicators/hud_indicator_element.h"
#include "platform/hud_indicators/hud_indicators.h"

ENGINE_REGISTER(hud::MiniMapRadar)

namespace hud {

namespace {

// Checks root objects only; a player nested under another object is not found.
eng::GameObject* taggedPlayer(const eng::World& world) {
  for (eng::GameObject* root : world.sceneRoots())
    if (root->tag() == "Player" && root->activeInHierarchy()) return root;
  return nullptr;
}

}  // namespace

std::vector<RadarContact> MiniMapRadar::contacts() {
  std::vector<RadarContact> out;
  if (!isActiveAndEnabled()) return out;
  // The result is kept in the field, so the search repeats only while the reference is empty.
  if (!player) player = taggedPlayer(world());
  const eng::GameObject* centre = player.get();
  if (!centre) return out;
  const eng::Transform& at = centre->transform();
  const glm::vec3 forward = at.forward();
  // Looking straight up or down leaves no heading, so +Z stands in.
  const glm::vec2 ahead = glm::length(glm::vec2(forward.x, forward.z)) > 1e-5f
                              ? glm::normalize(glm::vec2(forward.x, forward.z))
                              : glm::vec2(0, 1);
  const glm::vec2 right(ahead.y, -ahead.x);  // a quarter turn clockwise seen from above
  for (const eng::Ref<HudIndicatorElement>& element : world().service<HudIndicators>().elements()) {
    const glm::vec3 away = element->transform().position() - at.position();
    const glm::vec2 flat(away.x, away.z);
    if (glm::length(flat) > range) continue;
    // Facing +Z, an element 3 m along +X and 4 m along +Z gives (3, 4).
    out.push_back({element, {glm::dot(flat, right), glm::dot(flat, ahead)}});
  }
  return out;
}

std::vector<glm::vec2> MiniMapRadar::contactOffsets() {
  std::vector<glm::vec2> out;
  for (const RadarContact& c : contacts()) out.push_back(c.offset);
  return out;
}

}  // namespace hud
