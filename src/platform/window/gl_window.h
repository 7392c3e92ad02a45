#pragma once
// The window and its OpenGL context, on SDL. Without a display, SDL_VIDEODRIVER=offscreen gives
// a full context with no window system (screenshots in CI); open() throws, saying so, when no
// video driver works.
#include <glm/glm.hpp>
#include <string>
#include <vector>

struct SDL_Window;

namespace eng::window {

struct WindowOptions {
  glm::ivec2 size{1280, 720};
  bool fullscreen = false;
  bool vsync = true;  // the display's rate; off for benchmarks
};

class GlWindow {
 public:
  explicit GlWindow(const WindowOptions& options);
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  glm::ivec2 drawableSize() const;
  void present();
  SDL_Window* sdl() const { return window_; }
  void* context() const { return context_; }
  const std::string& driver() const { return driver_; }
  std::string renderer() const;  // the OpenGL renderer's name ("llvmpipe ...")

  // The last drawn frame, RGBA rows from the top.
  std::vector<unsigned char> readPixels() const;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  std::string driver_;
};

// Writes RGBA rows from the top as a PNG; throws naming the file when it cannot.
void writePng(const std::string& path, glm::ivec2 size, const std::vector<unsigned char>& rgba);

}  // namespace eng::window
