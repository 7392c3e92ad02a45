#pragma once
// Stands in for the full-screen ad an ad SDK has open (ads::AdScreen): a dark screen saying what
// is shown and when it closes by itself, with a close button the player can press at once.
#include "platform/window/painter.h"

namespace eng::window {

// Draws the placeholder when an ad is open; returns whether one is.
bool drawAdPlaceholder(Painter& painter, glm::vec2 screen, double realTime);
// The close button's rectangle on a screen of this size.
Rect adCloseButton(glm::vec2 screen);

}  // namespace eng::window
