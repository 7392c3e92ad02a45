/*
 * Drives a front end over a world for tests: the constructor builds both on a throwaway preference
 * store, load() and frames() advance them, and the input helpers hand synthesized SDL events
 * straight to the front end. frames() leaves its final picture in shot, which pixel() and
 * brightPixels() read, so the effect of an input can be seen there only after another frames()
 * call.
 */
#include "window_fixture.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/prefs/preferences.h"
#include "platform/render/render_settings.h"
#include "platform/runtime/object.h"
#include "platform/scene/scene_files.h"
#include "state/static_variables.h"

namespace window_test {

WindowTest::WindowTest() {
  // Story slot 0 holds the first mission; the last slot's mission is not in the scene, so play
  // starts at once.
  StaticVariables::ModeId = 0;
  StaticVariables::LevelID = 11;
  // The final 0 keeps a driver already chosen in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // The process id and test name keep tests running in parallel out of each other's directories.
  dir = std::filesystem::temp_directory_path() /
        ("fps-window-" + std::to_string(::getpid()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
  std::filesystem::create_directories(dir);
  eng::Preferences::install(eng::PreferenceStore::open(dir / "prefs.sqlite"));
  world = std::make_unique<eng::World>();
  eng::SceneFiles::of(*world).setDirectory(FPS_SOURCE_DIR "/scenes");
  eng::window::WindowOptions options;
  options.size = {800, 450};
  options.vsync = false;
  frontEnd = std::make_unique<eng::window::FrontEnd>(*world, options);
}

// The front end was built on the world, so it goes first; both are gone before the store is
// uninstalled and its directory deleted.
WindowTest::~WindowTest() {
  frontEnd.reset();
  world.reset();
  eng::Preferences::install(nullptr);
  // A static setting, which would otherwise carry over into the next test in this process.
  eng::RenderSettings::fog = false;
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

bool WindowTest::load(const std::string& scene, int count) {
  std::string error;
  if (!world->scenes().load(scene, &error)) {
    ADD_FAILURE() << "cannot load " << scene << ": " << error;
    return false;
  }
  frames(count);
  return true;
}

void WindowTest::frames(int count) {
  for (int i = 0; i < count; ++i) {
    frontEnd->pollEvents();
    frontEnd->frame(1.0f / 60);
  }
  // Rendering after the loop refreshes shot even for a count of 0.
  frontEnd->render();
  shot = frontEnd->pixels();
}

const eng::window::UiItem& WindowTest::item(const std::string& path) const {
  for (const eng::window::UiItem& i : frontEnd->interfaceItems())
    if (!i.backdrop && i.object && i.object->path() == path) return i;
  // Static, so the returned reference outlives the call; ADD_FAILURE does not stop the test, and
  // the caller goes on with this empty item.
  static const eng::window::UiItem none;
  ADD_FAILURE() << path << " is not drawn";
  return none;
}

void WindowTest::click(glm::vec2 at) {
  mouseButton(at, true);
  mouseButton(at, false);
}

void WindowTest::mouseButton(glm::vec2 at, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.x = static_cast<int>(at.x);
  event.button.y = static_cast<int>(at.y);
  frontEnd->handle(event);
}

void WindowTest::mouseTo(glm::vec2 at) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.x = static_cast<int>(at.x);
  event.motion.y = static_cast<int>(at.y);
  frontEnd->handle(event);
}

void WindowTest::finger(uint32_t type, int64_t id, glm::vec2 at) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = id;
  const glm::vec2 size = frontEnd->size();
  // SDL gives finger positions as fractions of the window: (400, 225) in 800x450 becomes (0.5,
  // 0.5).
  event.tfinger.x = at.x / size.x;
  event.tfinger.y = at.y / size.y;
  frontEnd->handle(event);
}

void WindowTest::drag(glm::vec2 from, glm::vec2 to) {
  mouseButton(from, true);
  // Moves at a quarter, half, three quarters and the full way, so the pointer is already at the
  // end point when the button is released.
  for (int i = 1; i <= 4; ++i) mouseTo(from + (to - from) * (static_cast<float>(i) / 4));
  mouseButton(to, false);
}

void WindowTest::key(SDL_Scancode code, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.scancode = code;
  frontEnd->handle(event);
}

void WindowTest::mouseMotion(glm::vec2 relative) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.xrel = static_cast<int>(relative.x);
  event.motion.yrel = static_cast<int>(relative.y);
  frontEnd->handle(event);
}

Rgb WindowTest::pixel(glm::vec2 at) const {
  const glm::ivec2 size = frontEnd->size();
  const auto x = std::clamp(static_cast<int>(at.x), 0, size.x - 1);
  const auto y = std::clamp(static_cast<int>(at.y), 0, size.y - 1);
  // Rows are packed at four bytes a pixel: (10, 2) at width 800 starts at (2 * 800 + 10) * 4 =
  // 6440.
  const size_t i =
      (static_cast<size_t>(y) * static_cast<size_t>(size.x) + static_cast<size_t>(x)) * 4;
  return {shot[i], shot[i + 1], shot[i + 2]};
}

int WindowTest::brightPixels(const eng::window::Rect& r, int level) const {
  int count = 0;
  // The max edges are excluded, so rectangles that share an edge do not count its pixels twice.
  for (auto y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
    for (auto x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x) {
      const Rgb p = pixel({x, y});
      if (p.r > level && p.g > level && p.b > level) ++count;
    }
  return count;
}

bool near(Rgb drawn, const eng::Color& expected, int tolerance) {
  // Scales the 0..1 channel to 0..255 first: 0.5 rounds to 128, so a tolerance of 3 accepts 125 to
  // 131.
  auto close = [&](int channel, float wanted) {
    return std::abs(channel - static_cast<int>(std::lround(wanted * 255))) <= tolerance;
  };
  return close(drawn.r, expected.r) && close(drawn.g, expected.g) && close(drawn.b, expected.b);
}

}  // namespace window_test
