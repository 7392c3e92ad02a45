/*
 * Paints an opaque cover with a countdown while AdScreen::open is not empty. It only draws: the
 * caller tests clicks against adCloseButton(), the same rectangle used here, so the picture and
 * the target agree.
 */
#include "platform/window/ad_placeholder.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/ads/ad_screen.h"
#include "platform/window/ui_layout.h"
#include "platform/window/ui_renderer.h"

namespace eng::window {

Rect adCloseButton(glm::vec2 screen) {
  const float s = interfaceScale(screen);
  // With s = 1 on a screen 1280 wide, x runs from 1170 to 1268 and y from 12 to 44.
  return {{screen.x - 110 * s, 12 * s}, {screen.x - 12 * s, 44 * s}};
}

bool drawAdPlaceholder(Painter& painter, glm::vec2 screen, double realTime) {
  if (ads::AdScreen::open.empty()) return false;
  const float s = interfaceScale(screen);
  painter.rect({{0, 0}, screen}, {0.02f, 0.02f, 0.03f, 1});
  const glm::vec2 c = screen * 0.5f;
  painter.text("ADVERTISEMENT", {{0, c.y - 60 * s}, {screen.x, c.y - 20 * s}}, 26 * s,
               looks::kAccent);
  painter.text(fmt::format("a {} would play here", ads::AdScreen::open),
               {{0, c.y - 10 * s}, {screen.x, c.y + 20 * s}}, 14 * s, {1, 1, 1, 0.9f});
  // closesAt is compared on the real-time clock; once it has passed, the countdown stays at 0.
  const double left = std::max(0.0, ads::AdScreen::closesAt - realTime);
  // Rounded up, so 4.2 s left reads as 5 and 0 appears only when the time is up.
  painter.text(fmt::format("closes by itself in {:.0f} s", std::ceil(left)),
               {{0, c.y + 24 * s}, {screen.x, c.y + 50 * s}}, 11 * s, {1, 1, 1, 0.6f});
  const Rect close = adCloseButton(screen);
  painter.rect(close, looks::kButton);
  painter.text("CLOSE  X", close, 13 * s, {1, 1, 1, 1});
  return true;
}

}  // namespace eng::window
