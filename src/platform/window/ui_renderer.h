#pragma once
// Draws the laid-out interface: each widget's look from its state (an image's tint, fill and
// fade; a button's normal, hovered, pressed and disabled looks; a toggle's tick; a slider's
// track and knob; texts in the interface font).
#include <vector>

#include "platform/window/ui_layout.h"

namespace eng::window {

struct PointerLook {
  glm::vec2 position{-1};                  // the mouse, for the hovered look
  std::vector<const GameObject*> pressed;  // the widgets held down (mouse and fingers)
};

// `overScene`: a 3D view is under the interface (a dialog's shade lets it show through).
void drawInterface(Painter& painter, const std::vector<UiItem>& items, const PointerLook& pointer,
                   bool overScene);

// Colours of the looks, shared with the tests that find widgets by their pixels.
namespace looks {
inline constexpr Color kButton{0.36f, 0.42f, 0.24f, 1};
inline constexpr Color kButtonHover{0.45f, 0.52f, 0.30f, 1};
inline constexpr Color kButtonPressed{0.22f, 0.26f, 0.14f, 1};
inline constexpr Color kButtonDisabled{0.30f, 0.30f, 0.30f, 1};
inline constexpr Color kAccent{0.96f, 0.70f, 0.20f, 1};
inline constexpr Color kBackdrop{0.05f, 0.07f, 0.06f, 0.80f};
inline constexpr Color kShade{0.06f, 0.08f, 0.07f, 0.92f};       // over a menu
inline constexpr Color kSceneShade{0.02f, 0.03f, 0.02f, 0.60f};  // over the game
inline constexpr Color kMenuBackground{0.10f, 0.13f, 0.11f, 1};
}  // namespace looks

}  // namespace eng::window
