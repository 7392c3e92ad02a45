/*
 * Opens one SDL window with an OpenGL 3.3 core context and gives both back when it is destroyed.
 * Drawing code works on that context, then present() swaps the buffers. For a screenshot,
 * readPixels() turns the picture into top-down RGBA rows, the layout writePng() expects. Setup
 * failures and unwritable files become exceptions that carry the reason.
 */
#include "platform/window/gl_window.h"

#include <SDL.h>
#include <fmt/format.h>
#include <stb_image_write.h>

#include <stdexcept>

#include "platform/window/gl.h"

namespace eng::window {

GlWindow::GlWindow(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(
        fmt::format("no video driver works ({}); with no display, set SDL_VIDEODRIVER=offscreen",
                    SDL_GetError()));
  driver_ = SDL_GetCurrentVideoDriver();
  // SDL reads these attributes while it creates the window and context, so they have to be set
  // before either exists.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("fps", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                             options.size.y, flags);
  if (!window_) {
    // The message is copied before the cleanup calls, which may replace SDL's error text. A
    // constructor that throws gets no destructor call, so each failure path undoes its own earlier
    // steps.
    std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(fmt::format("cannot open a {}x{} window on the {} video driver: {}",
                                         options.size.x, options.size.y, driver_, error));
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    std::string error = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(fmt::format(
        "cannot create an OpenGL 3.3 context on the {} video driver: {}", driver_, error));
  }
  // Acts on the current context, which SDL_GL_CreateContext has just made this one.
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
}

GlWindow::~GlWindow() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlWindow::drawableSize() const {
  glm::ivec2 size;
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

void GlWindow::present() {
  SDL_GL_SwapWindow(window_);
}

std::string GlWindow::renderer() const {
  const auto* name = glGetString(GL_RENDERER);
  return name ? reinterpret_cast<const char*>(name) : "an unknown renderer";
}

std::vector<unsigned char> GlWindow::readPixels() const {
  const glm::ivec2 size = drawableSize();
  const auto row = static_cast<size_t>(size.x) * 4;
  std::vector<unsigned char> bottomUp(row * static_cast<size_t>(size.y));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<unsigned char> topDown(bottomUp.size());
  // OpenGL returns the bottom row first, so rows are copied in reverse: at height 720, output row
  // 0 comes from input row 719.
  for (int y = 0; y < size.y; ++y)
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(row * (size.y - 1 - y)), row,
                topDown.begin() + static_cast<std::ptrdiff_t>(row * y));
  return topDown;
}

void writePng(const std::string& path, glm::ivec2 size, const std::vector<unsigned char>& rgba) {
  if (stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4) == 0)
    throw std::runtime_error(fmt::format(
        "cannot write the screenshot {}: check that its folder exists and is writable", path));
}

}  // namespace eng::window
