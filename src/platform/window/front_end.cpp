/*
 * Joins window, input, world, sound and drawing in one loop. runFrames() empties the event queue
 * and calls frame(), which updates the controls and mouse capture, steps the world, then renders
 * and presents. Events are offered to quit and the function keys, then the overlay, then the play
 * controls or the pointers on the interface. render() leaves items_, the stick zone and adShown_
 * behind, and later events are tested against them, so input is judged by what was last drawn.
 */
#include "platform/window/front_end.h"

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <ostream>

#include "platform/ads/ad_screen.h"
#include "platform/device/device.h"
#include "platform/kit/player/touch_input.h"
#include "platform/render/camera.h"
#include "platform/runtime/world.h"
#include "platform/window/ad_placeholder.h"
#include "platform/window/gl.h"
#include "platform/window/painter.h"
#include "platform/window/scene_renderer.h"
#include "platform/window/tone_audio.h"
#include "platform/window/ui_renderer.h"

namespace eng::window {

namespace {
double secondsSince(std::chrono::steady_clock::time_point start) {
  // A steady clock does not jump when the system time is set, so intervals cannot turn negative.
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

FrontEnd::FrontEnd(World& world, const WindowOptions& options)
    : world_(world),
      window_(options),
      painter_(std::make_unique<Painter>(interfaceFontPath())),
      scene_(std::make_unique<SceneRenderer>()),
      audio_(std::make_unique<ToneAudio>()),
      overlay_(std::make_unique<DevOverlay>(window_.sdl(), window_.context())) {
  Device::openInDesktop = true;
}

FrontEnd::~FrontEnd() {
  // Relative mouse mode belongs to SDL as a whole, not to this object, so it is given back if
  // still held.
  if (captured_) SDL_SetRelativeMouseMode(SDL_FALSE);
}

// Mouse events use window units, which differ from pixels on dense displays: in a window 1280 wide
// with 2560 drawable pixels, x = 100 becomes 200.
glm::vec2 FrontEnd::toDrawable(float x, float y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.sdl(), &w, &h);
  const glm::vec2 drawable = window_.drawableSize();
  // A window without a size would mean dividing by zero, so the point passes through unscaled.
  if (w <= 0 || h <= 0) return {x, y};
  return {x * drawable.x / static_cast<float>(w), y * drawable.y / static_cast<float>(h)};
}

bool FrontEnd::pollEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  return !closed_;
}

void FrontEnd::handle(const SDL_Event& event) {
  if (event.type == SDL_QUIT) {
    closed_ = true;
    return;
  }
  // Tested before the overlay sees the event, so F1 closes it even while its command line has the
  // keyboard.
  if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F1) {
    overlay_->toggle();
    return;
  }
  if (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_F12) {
    const auto stamp =
        std::chrono::system_clock::now().time_since_epoch() / std::chrono::seconds(1);
    screenshot(fmt::format("fps-{}.png", stamp));
    return;
  }
  if (overlay_->handle(event)) return;
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      controls_.key(event.key.keysym.scancode, event.type == SDL_KEYDOWN, items_);
      break;
    case SDL_MOUSEMOTION:
      // SDL can report a touch as a mouse event too; the finger cases below handle it, and without
      // this check it would act twice.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      // In play the relative motion goes to the controls; otherwise the absolute position moves
      // the pointer over the interface.
      if (controls_.wantsCapture() && !overlay_->visible()) {
        controls_.mouseMotion(
            {static_cast<float>(event.motion.xrel), static_cast<float>(event.motion.yrel)});
      } else {
        pointer_.move(
            toDrawable(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
            items_);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      if (adShown_) {  // the ad covers the game: only its close button answers
        const glm::vec2 at =
            toDrawable(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        if (down && adCloseButton(window_.drawableSize()).contains(at)) ads::AdScreen::Close();
        break;
      }
      // A press that pointer_ still holds keeps its release here, so the controls never get a
      // button-up whose button-down they did not see.
      if (controls_.wantsCapture() && !overlay_->visible() && !pointer_.holding()) {
        controls_.mouseButton(event.button.button, down);
        break;
      }
      if (event.button.button != SDL_BUTTON_LEFT) break;
      const glm::vec2 at =
          toDrawable(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      pointer_.setStickZone(stickZone_, stickRadius_);
      down ? pointer_.press(at, items_) : pointer_.release(at, items_);
      break;
    }
    case SDL_MOUSEWHEEL:
      controls_.wheel(event.wheel.y);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      const glm::vec2 drawable = window_.drawableSize();
      // Finger positions are fractions of the window, so they scale straight to pixels without
      // toDrawable().
      const glm::vec2 at{event.tfinger.x * drawable.x, event.tfinger.y * drawable.y};
      if (adShown_) {
        if (event.type == SDL_FINGERDOWN && adCloseButton(drawable).contains(at))
          ads::AdScreen::Close();
        break;
      }
      // Creates the entry on a finger's first event; each finger then keeps its own state, so one
      // can steer while another presses a button.
      PointerInput& finger = touches_[event.tfinger.fingerId];
      finger.setStickZone(stickZone_, stickRadius_);
      if (event.type == SDL_FINGERDOWN) finger.press(at, items_);
      if (event.type == SDL_FINGERMOTION) finger.move(at, items_);
      if (event.type == SDL_FINGERUP) {
        finger.release(at, items_);
        // Erased last, because `finger` refers into touches_ and is invalid afterwards.
        touches_.erase(event.tfinger.fingerId);
      }
      break;
    }
    default:
      break;
  }
}

void FrontEnd::updateCapture() {
  // The overlay and the ad's close button both need a free cursor, whatever the controls want.
  const bool want = controls_.wantsCapture() && !overlay_->visible() && !adShown_;
  if (want == captured_) return;
  captured_ = want;
  // Once captured, motion goes to controls_, so presses in progress on the interface are dropped
  // here.
  if (want) cancelPointers();
  // Under the offscreen driver there is no mouse to capture; events still arrive.
  SDL_SetRelativeMouseMode(want ? SDL_TRUE : SDL_FALSE);
}

void FrontEnd::frame(float frameTime) {
  const auto start = std::chrono::steady_clock::now();
  controls_.frame();
  updateCapture();
  world_.step(frameTime);
  // A different first root is taken as a new scene: presses begun on the old scene's interface
  // must not carry over.
  if (!world_.sceneRoots().empty() && world_.sceneRoots().front() != scene_id_) {
    scene_id_ = world_.sceneRoots().front();
    cancelPointers();
  }
  audio_->frame(world_);
  render();
  window_.present();
  // Includes present(), so any wait there counts. It is set after render(), so the overlay shows
  // the previous frame's time.
  figures_.frameMs = static_cast<float>(secondsSince(start) * 1000);
}

void FrontEnd::render() {
  const auto start = std::chrono::steady_clock::now();
  const glm::ivec2 screen = window_.drawableSize();
  Camera::screenSize = screen;
  const bool overScene = scene_->draw(world_, screen) > 0;
  // Nothing came from the scene, so the frame is cleared here; otherwise the last picture could
  // show through behind the menu.
  if (!overScene) {
    const Color& c = looks::kMenuBackground;
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  items_ = layoutInterface(world_, screen, *painter_);
  painter_->begin(screen);
  // Starts from the mouse and adds the touches, so several widgets can look pressed at once.
  PointerLook look = pointer_.look();
  for (const auto& [id, finger] : touches_) look.pressed.push_back(finger.look().pressed.front());
  drawInterface(*painter_, items_, look, overScene);
  drawMoveStick(screen);
  // Drawn after the interface and the stick, so that it covers them. The result also makes
  // handle() withhold presses from the game.
  adShown_ = drawAdPlaceholder(*painter_, screen, world_.time.realTime);
  painter_->end();
  figures_.drawCalls = scene_->drawCalls() + 1;
  overlay_->draw(world_, figures_);
  // Waits for the GPU, so renderMs measures finished drawing rather than commands merely queued.
  glFinish();
  figures_.renderMs = static_cast<float>(secondsSince(start) * 1000);
}

void FrontEnd::cancelPointers() {
  pointer_.cancel();
  for (auto& [id, finger] : touches_) finger.cancel();
  touches_.clear();
}

// The mouse goes before the fingers, and the first steering finger found wins; null means the
// stick is at rest.
const PointerInput* FrontEnd::steeringPointer() const {
  if (pointer_.steering()) return &pointer_;
  for (const auto& [id, finger] : touches_)
    if (finger.steering()) return &finger;
  return nullptr;
}

// The on-screen move stick of the touch controls, in the lower left while in play.
void FrontEnd::drawMoveStick(glm::ivec2 screen) {
  const glm::vec2 size = screen;
  const float scale = interfaceScale(size);
  const float radius = 38 * scale;
  stickRadius_ = radius;
  if (!inPlay()) {
    // Cleared outside play, where no stick is drawn, so the zone of an earlier frame does not
    // linger.
    stickZone_ = {};
    return;
  }
  // The left 40% of the width and the lower 60% of the height: at 1280x720, x from 0 to 512 and y
  // from 288 to 720.
  stickZone_ = {{0, size.y * 0.4f}, {size.x * 0.4f, size.y}};
  // At scale 1 and a height of 720 the radius is 38 and the resting centre (62, 652).
  const glm::vec2 rest{24 * scale + radius, size.y - 30 * scale - radius};
  const PointerInput* steering = steeringPointer();
  const glm::vec2 centre = steering ? steering->stickCentre() : rest;
  const glm::vec2 knob = steering ? steering->stickKnob() : rest;
  painter_->disc(centre, radius, {0, 0, 0, 0.25f});
  painter_->ring(centre, radius, 2 * scale, {1, 1, 1, 0.5f});
  painter_->disc(knob, radius * 0.42f, {1, 1, 1, 0.45f});
}

void FrontEnd::screenshot(const std::string& path) {
  // Draws afresh without stepping the world, since the back buffer's contents are not guaranteed
  // after a present.
  render();
  writePng(path, window_.drawableSize(), window_.readPixels());
}

// Runs until the window closes, a quit is requested or a limit is reached, then writes the
// screenshot and the benchmark line if asked for.
int runFrames(FrontEnd& frontEnd, const PlayRun& run, std::ostream& out) {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  const auto benchStart = last;
  int frames = 0;
  double frameMs = 0, drawingMs = 0;  // summed, for the benchmark's averages
  while (frontEnd.pollEvents() && !Device::quitRequested) {
    const auto now = Clock::now();
    // The first frame has no predecessor to time, so it gets 1/60 s, as do all frames with
    // fixedFrameTime; a 2 s stall is passed on as 0.1 s.
    const float real = std::chrono::duration<float>(now - last).count();
    last = now;
    // Long stalls (a scene load) count as one ordinary frame, so the game does not leap.
    frontEnd.frame(run.fixedFrameTime || frames == 0 ? 1.0f / 60 : std::min(real, 0.1f));
    ++frames;
    frameMs += frontEnd.figures().frameMs;
    drawingMs += frontEnd.figures().renderMs;
    // A limit of 0 means none; when both are set, the first one reached ends the run.
    if (run.frames > 0 && frames >= run.frames) break;
    if (run.benchSeconds > 0 && secondsSince(benchStart) >= run.benchSeconds) break;
  }
  if (!run.screenshot.empty()) {
    frontEnd.screenshot(run.screenshot);
    out << fmt::format("fps play: wrote {} ({}x{}, after {} frames)\n", run.screenshot,
                       frontEnd.size().x, frontEnd.size().y, frames);
  }
  if (run.benchSeconds > 0) {
    // Wall time since before the first frame, so event handling lowers the rate although frameMs
    // leaves it out.
    const double seconds = secondsSince(benchStart);
    out << fmt::format(
        "fps play: {} frames in {:.2f} s: {:.1f} frames per second at {}x{} ({} video, {}); "
        "a frame {:.2f} ms, of which drawing {:.2f} ms; {} draw calls in the last frame\n",
        frames, seconds, frames / seconds, frontEnd.size().x, frontEnd.size().y,
        frontEnd.window().driver(), frontEnd.window().renderer(), frameMs / frames,
        drawingMs / frames, frontEnd.figures().drawCalls);
  }
  return 0;
}

}  // namespace eng::window
