#pragma once
// A picture in memory, drawn in software: filled polygons (even-odd scanline fill sampled at pixel
// centres), thick lines, circles and text, blended over what is there. Coordinates are pixels,
// x to the right and y down. Needs no window or GPU, so maps draw the same on any machine.
#include <cstdint>
#include <glm/glm.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace level_map {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};
static_assert(sizeof(Rgba) == 4, "pixels are written to PNG as packed RGBA bytes");

class Raster {
 public:
  Raster(int width, int height, Rgba background);

  int width() const { return width_; }
  int height() const { return height_; }
  Rgba pixel(int x, int y) const;  // throws std::out_of_range outside the picture

  // Later drawing touches only pixels from `min` up to (not including) `max`; unclip() lifts it.
  void clip(glm::ivec2 min, glm::ivec2 max);
  void unclip();

  void fillPolygon(std::span<const glm::vec2> points, Rgba colour);
  void fillRect(glm::vec2 min, glm::vec2 max, Rgba colour);
  void fillCircle(glm::vec2 centre, float radius, Rgba colour);
  void line(glm::vec2 a, glm::vec2 b, float width, Rgba colour);
  // Dashes of `dash` pixels with gaps of the same length.
  void dashedLine(glm::vec2 a, glm::vec2 b, float width, float dash, Rgba colour);
  void outlinePolygon(std::span<const glm::vec2> points, float width, Rgba colour);
  void circle(glm::vec2 centre, float radius, float width, Rgba colour);

  // Text in the built-in segment font, `scale` pixels per font unit; `topLeft` is where its box
  // begins. Only printable ASCII is drawn.
  void text(glm::vec2 topLeft, std::string_view text, float scale, Rgba colour);
  // The size in pixels of the box text() fills.
  static glm::vec2 textSize(std::string_view text, float scale);

  // Writes the picture as an RGBA PNG; throws std::runtime_error naming the file on failure.
  void writePng(const std::string& file) const;

 private:
  void blendSpan(int y, int x0, int x1, Rgba colour);

  int width_;
  int height_;
  glm::ivec2 clipMin_{0};
  glm::ivec2 clipMax_;
  std::vector<Rgba> pixels_;
};

}  // namespace level_map
