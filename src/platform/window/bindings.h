#pragma once
// The keys and mouse actions of play, as `fps play --help` and docs/controls.md list them. Plain
// text with no window library, so that the headless program can print the list.
#include <array>
#include <string_view>

namespace eng::window {

struct Binding {
  std::string_view keys;
  std::string_view action;
};
inline constexpr std::array<Binding, 16> kBindings{{
    {"W A S D / arrow keys", "move (hold Shift to sprint)"},
    {"mouse", "look (captured while playing)"},
    {"left mouse button", "fire"},
    {"right mouse button / Z", "aim (zoom)"},
    {"R", "reload"},
    {"Space", "jump"},
    {"C / left Ctrl", "crouch"},
    {"G", "throw a grenade"},
    {"E / F", "use"},
    {"Q / mouse wheel", "switch weapon"},
    {"1 to 9", "take weapon 1 to 9"},
    {"Escape / P", "pause and resume"},
    {"Tab", "free the cursor for the on-screen controls, and capture it again"},
    {"F1", "developer overlay"},
    {"F12", "screenshot to fps-<time>.png"},
    {"click / touch", "the buttons, toggles, sliders and page views on screen"},
}};

}  // namespace eng::window
