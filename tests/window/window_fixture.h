#pragma once
// The game's real scenes in a window on the offscreen video driver (no display needed): a
// preference store of the test's own, a world, and the front end drawing it at 800x450.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/runtime/world.h"
#include "platform/window/front_end.h"

namespace window_test {

// A drawn pixel's colour, 0..255 each.
struct Rgb {
  int r, g, b;
};

class WindowTest : public ::testing::Test {
 protected:
  WindowTest();
  ~WindowTest() override;

  // Loads a scene and runs `frames` drawn frames; false, with a failure, when it does not load.
  bool load(const std::string& scene, int frames = 3);
  void frames(int count);

  // The laid-out widget on the object at `path`, or a failure.
  const eng::window::UiItem& item(const std::string& path) const;
  glm::vec2 centreOf(const std::string& path) const { return item(path).box.center(); }

  // Input as SDL delivers it.
  void click(glm::vec2 at);
  // A press, a drag to `to` in steps, and a release, as the mouse gives them.
  void drag(glm::vec2 from, glm::vec2 to);
  void mouseButton(glm::vec2 at, bool down);
  void mouseTo(glm::vec2 at);
  // A finger on the touch screen: SDL_FINGERDOWN, SDL_FINGERMOTION or SDL_FINGERUP at `at`.
  void finger(uint32_t type, int64_t id, glm::vec2 at);
  void key(SDL_Scancode key, bool down);
  void mouseMotion(glm::vec2 relative);

  // The colour of a drawn pixel, from the last frame.
  Rgb pixel(glm::vec2 at) const;
  // Pixels in the rectangle brighter than `level` in every channel.
  int brightPixels(const eng::window::Rect& r, int level = 200) const;

  std::filesystem::path dir;
  std::unique_ptr<eng::World> world;
  std::unique_ptr<eng::window::FrontEnd> frontEnd;
  std::vector<unsigned char> shot;  // the last frame's RGBA rows
};

// Whether two colours are within `tolerance` in every channel.
bool near(Rgb drawn, const eng::Color& expected, int tolerance = 3);

}  // namespace window_test
