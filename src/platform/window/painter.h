#pragma once
// Immediate 2D drawing in window pixels (top-left origin): solid rectangles, discs, rings,
// thick lines and text in a TrueType font, batched into one draw per flush.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/value.h"

namespace eng::window {

class ShaderProgram;

struct Rect {
  glm::vec2 min{0};
  glm::vec2 max{0};
  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  bool contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y;
  }
};

enum class Align { Left, Center };

// The font file the interface uses: the DejaVu Sans Bold of fonts-dejavu-core, or
// FPS_FONT when set. Throws, saying how to install it, when it is missing.
std::string interfaceFontPath();

class Painter {
 public:
  explicit Painter(const std::string& fontPath);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  void begin(glm::ivec2 screen);
  void rect(const Rect& r, const Color& color);
  void frame(const Rect& r, float thickness, const Color& color);  // the outline only
  void disc(glm::vec2 center, float radius, const Color& color);
  void ring(glm::vec2 center, float radius, float thickness, const Color& color);
  void line(glm::vec2 a, glm::vec2 b, float thickness, const Color& color);
  void triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const Color& color);
  // Text wrapped to the rectangle's width, centred vertically; returns the lines drawn.
  int text(std::string_view text, const Rect& r, float pixelSize, const Color& color,
           Align align = Align::Center);
  // Later drawing is clipped to r until clip(nullptr).
  void clip(const Rect* r);
  void end();

  // Metrics, without drawing.
  float textWidth(std::string_view text, float pixelSize) const;
  std::vector<std::string> wrap(std::string_view text, float width, float pixelSize) const;
  static float lineHeight(float pixelSize) { return pixelSize * 1.25f; }

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
  };
  void quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, glm::vec2 uvA, glm::vec2 uvC,
            const Color& color);
  void flush();
  void textLine(std::string_view line, glm::vec2 origin, float pixelSize, const Color& color);

  struct Font;
  std::unique_ptr<Font> font_;
  std::unique_ptr<ShaderProgram> program_;
  std::vector<Vertex> vertices_;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  glm::ivec2 screen_{1};
};

}  // namespace eng::window
