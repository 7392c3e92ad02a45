#pragma once
// Where every shown widget of every shown canvas is drawn, in window pixels, in drawing order
// (canvases in creation order, then hierarchy order: parents under their children).
//
// A widget with a UiRect is placed by it. The rest is laid out here, so that any scene shows
// sensibly: under a canvas, panels (objects without a widget of their own) and plain images fill
// the screen; inside a panel, plain images fill it (backgrounds and overlays) and the other
// widgets are stacked top to bottom in the middle, texts full width, buttons side by side in rows.
// A page view shows its pages side by side, scrolled, clipped to its rectangle.
#include <glm/glm.hpp>
#include <vector>

#include "platform/window/painter.h"

namespace eng {
class GameObject;
class World;
class Image;
class Text;
class Button;
class Toggle;
class Slider;
class PageView;
}  // namespace eng

namespace hud {
class HudIndicatorCanvas;
class MiniMapRadar;
}  // namespace hud

namespace eng::window {

struct UiItem {
  GameObject* object = nullptr;
  Rect box;
  Rect clip;
  float scale = 1;        // window pixels per reference pixel
  bool backdrop = false;  // a card behind a stacked panel's content, not a widget
  bool shade = false;     // dims what is below a panel opened over another (no object)
  Image* image = nullptr;
  Text* text = nullptr;  // its own label, or the label of a button's "Label"-like child
  Button* button = nullptr;
  Toggle* toggle = nullptr;
  Slider* slider = nullptr;
  PageView* pageView = nullptr;
  hud::HudIndicatorCanvas* markers = nullptr;  // the tracked objects' markers, over the screen
  hud::MiniMapRadar* radar = nullptr;          // blips around the player
};

// Text sizes and wrapping come from the painter's font.
std::vector<UiItem> layoutInterface(World& world, glm::vec2 screen, const Painter& metrics);

// The canvas scale for a window: reference pixels to window pixels.
float interfaceScale(glm::vec2 screen);

}  // namespace eng::window
