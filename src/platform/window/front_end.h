#pragma once
// The game in a window: events to the interface and the player, the world's frame, then the 3D
// scene, the interface and the developer overlay drawn from the state the components keep.
// Nothing in the game knows about it.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/dev_overlay.h"
#include "platform/window/gl_window.h"
#include "platform/window/play_controls.h"
#include "platform/window/pointer_input.h"
#include "platform/window/ui_layout.h"

namespace eng {
class World;
}

namespace eng::window {

class Painter;
class SceneRenderer;
class ToneAudio;

class FrontEnd {
 public:
  FrontEnd(World& world, const WindowOptions& options);
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // Handles the pending window events; false once the window was closed.
  bool pollEvents();
  void handle(const SDL_Event& event);
  // One frame: the held keys, the world's step of `frameTime` seconds, drawing, presenting.
  void frame(float frameTime);
  // Draws the world as it is now (also done by frame).
  void render();
  // Draws the world as it is now and writes the picture as a PNG.
  void screenshot(const std::string& path);
  std::vector<unsigned char> pixels() const { return window_.readPixels(); }

  glm::ivec2 size() const { return window_.drawableSize(); }
  const std::vector<UiItem>& interfaceItems() const { return items_; }
  const GlWindow& window() const { return window_; }
  DevOverlay& overlay() { return *overlay_; }
  const ToneAudio& audio() const { return *audio_; }
  const FrameFigures& figures() const { return figures_; }

 private:
  glm::vec2 toDrawable(float x, float y) const;
  void updateCapture();
  void drawMoveStick(glm::ivec2 screen);
  void cancelPointers();
  // The pointer that holds the move stick, or nullptr.
  const PointerInput* steeringPointer() const;

  World& world_;
  GlWindow window_;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<ToneAudio> audio_;
  std::unique_ptr<DevOverlay> overlay_;
  std::vector<UiItem> items_;
  PointerInput pointer_;                     // the mouse
  std::map<int64_t, PointerInput> touches_;  // one per finger on a touch screen
  Rect stickZone_;                           // where a drag moves the player, this frame
  float stickRadius_ = 60;
  PlayControls controls_;
  FrameFigures figures_;
  bool captured_ = false;
  bool adShown_ = false;  // an ad's placeholder covers the screen
  bool closed_ = false;
  const void* scene_id_ = nullptr;
};

struct PlayRun {
  int frames = 0;               // stop after this many frames (0: run until closed or quit)
  std::string screenshot;       // written after the last frame
  double benchSeconds = 0;      // measure frames per second for this long, then stop
  bool fixedFrameTime = false;  // 1/60 s steps instead of the real frame times
};

// Runs frames until the window closes, the game quits or the run's limit; prints the benchmark
// figures to `out`. Returns 0.
int runFrames(FrontEnd& frontEnd, const PlayRun& run, std::ostream& out);

}  // namespace eng::window
