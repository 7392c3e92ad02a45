/*
 * Turns shapes into blended pixels in one buffer. Lines become rectangles, circles become polygons
 * and text becomes the font's small rectangles, and all of them end in fillPolygon(). That method
 * finds the spans of each row and hands them to blendSpan(), the one place that changes pixels
 * after construction. The clip area is shared state: it limits every shape drawn between clip()
 * and unclip(), with rows bounded in fillPolygon() and columns in blendSpan().
 */
#include "platform/level_map/raster.h"

#include <fmt/format.h>
#include <stb_easy_font.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace level_map {

namespace {

constexpr int kCircleSegments = 24;
// stb_easy_font draws a character with at most eleven quads of 64 bytes, and silently drops
// what does not fit.
constexpr size_t kTextBytesPerChar = 11 * 64;

// Adding 127 rounds to the nearest value instead of down. Alpha 0 returns `below` and alpha 255
// returns `above` exactly; 200 over 0 at alpha 128 gives 25727 / 255 = 100.
uint8_t mix(uint8_t below, uint8_t above, int alpha) {
  return static_cast<uint8_t>((above * alpha + below * (255 - alpha) + 127) / 255);
}

std::vector<glm::vec2> circlePoints(glm::vec2 centre, float radius) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < kCircleSegments; ++i) {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / kCircleSegments;
    points.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return points;
}

// Printable ASCII only: the font has no other glyphs.
std::string printable(std::string_view text) {
  std::string out;
  // Works byte by byte, so a two-byte UTF-8 letter becomes two question marks. A newline becomes
  // one too, which keeps text on a single line.
  for (char c : text) out += (c >= 32 && c < 127) ? c : '?';
  return out;
}

}  // namespace

Raster::Raster(int width, int height, Rgba background)
    : width_(width),
      height_(height),
      clipMax_(width, height),
      pixels_(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0), background) {
  // The buffer is already built here. The std::max calls in its size turn a negative side into an
  // empty buffer instead of a huge allocation, so this message is reached.
  if (width <= 0 || height <= 0)
    throw std::invalid_argument(fmt::format(
        "a picture of {}x{} pixels has no pixels; give both sizes above 0", width, height));
}

Rgba Raster::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_)
    throw std::out_of_range(
        fmt::format("pixel ({}, {}) is outside the {}x{} picture", x, y, width_, height_));
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Raster::clip(glm::ivec2 min, glm::ivec2 max) {
  // Each call replaces the previous area instead of narrowing it. Holding the maximum at or above
  // the minimum makes a reversed or outside area empty: on a 100x100 picture, (120, 0) to (150,
  // 50) becomes (100, 0) to (100, 50).
  clipMin_ = glm::clamp(min, glm::ivec2(0), glm::ivec2(width_, height_));
  clipMax_ = glm::clamp(max, clipMin_, glm::ivec2(width_, height_));
}

void Raster::unclip() {
  clipMin_ = glm::ivec2(0);
  clipMax_ = glm::ivec2(width_, height_);
}

// Only x is clipped here; the caller must pass a row inside the clip area. The pixel at x1 is not
// drawn.
void Raster::blendSpan(int y, int x0, int x1, Rgba colour) {
  x0 = std::max(x0, clipMin_.x);
  x1 = std::min(x1, clipMax_.x);
  Rgba* row = &pixels_[static_cast<size_t>(y) * width_];
  for (int x = x0; x < x1; ++x) {
    Rgba& p = row[x];
    // Keeping the larger alpha means a translucent shape never makes an opaque picture
    // see-through.
    p = {mix(p.r, colour.r, colour.a), mix(p.g, colour.g, colour.a), mix(p.b, colour.b, colour.a),
         static_cast<uint8_t>(std::max<int>(p.a, colour.a))};
  }
}

// Each row's crossings with the edges at the pixel centres' height, filled between pairs; every
// pixel is blended once, so translucent fills stay even.
void Raster::fillPolygon(std::span<const glm::vec2> points, Rgba colour) {
  if (points.size() < 3) return;
  float top = points[0].y, bottom = points[0].y;
  for (const glm::vec2& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  const int y0 = std::max(clipMin_.y, static_cast<int>(std::floor(top)));
  // clipMax_ is exclusive, hence the -1. Rounding up may add a row below the shape, which finds no
  // crossings and draws nothing.
  const int y1 = std::min(clipMax_.y - 1, static_cast<int>(std::ceil(bottom)));
  std::vector<float> crossings;
  for (int y = y0; y <= y1; ++y) {
    const float centre = static_cast<float>(y) + 0.5f;
    crossings.clear();
    for (size_t i = 0; i < points.size(); ++i) {
      const glm::vec2 a = points[i];
      const glm::vec2 b = points[(i + 1) % points.size()];
      // Counting a point at exactly the centre height on one side only makes a shared corner count
      // once and skips level edges. The crossings therefore come in pairs, and the division below
      // is never by zero.
      if ((a.y <= centre) == (b.y <= centre)) continue;
      crossings.push_back(a.x + (centre - a.y) / (b.y - a.y) * (b.x - a.x));
    }
    std::sort(crossings.begin(), crossings.end());
    // Rounding selects the pixels whose centres lie inside: crossings at 2.4 and 5.6 fill pixels 2
    // to 5.
    for (size_t i = 0; i + 1 < crossings.size(); i += 2)
      blendSpan(y, static_cast<int>(std::lround(crossings[i])),
                static_cast<int>(std::lround(crossings[i + 1])), colour);
  }
}

void Raster::fillRect(glm::vec2 min, glm::vec2 max, Rgba colour) {
  const glm::vec2 corners[] = {min, {max.x, min.y}, max, {min.x, max.y}};
  fillPolygon(corners, colour);
}

void Raster::fillCircle(glm::vec2 centre, float radius, Rgba colour) {
  fillPolygon(circlePoints(centre, radius), colour);
}

void Raster::line(glm::vec2 a, glm::vec2 b, float width, Rgba colour) {
  const glm::vec2 way = b - a;
  const float length = glm::length(way);
  // Too short to have a direction; dividing by a zero length below would give NaN corners.
  if (length < 1e-3f) return;
  // Half the width, at right angles to the line: from (0, 0) to (10, 0) with width 4 it is (0, 2),
  // so the rectangle covers y from -2 to 2.
  const glm::vec2 side = glm::vec2(-way.y, way.x) / length * (width / 2);
  const glm::vec2 corners[] = {a + side, b + side, b - side, a - side};
  fillPolygon(corners, colour);
}

void Raster::dashedLine(glm::vec2 a, glm::vec2 b, float width, float dash, Rgba colour) {
  const float length = glm::distance(a, b);
  // A dash of 0 or less would never move the loop forward.
  if (length < 1e-3f || dash <= 0) return;
  // The last dash is cut at `b`: length 10 with dash 4 draws 0 to 4 and 8 to 10.
  for (float from = 0; from < length; from += 2 * dash)
    line(a + (b - a) * (from / length), a + (b - a) * (std::min(from + dash, length) / length),
         width, colour);
}

void Raster::outlinePolygon(std::span<const glm::vec2> points, float width, Rgba colour) {
  for (size_t i = 0; i < points.size(); ++i) {
    const glm::vec2 a = points[i];
    const glm::vec2 b = points[(i + 1) % points.size()];
    line(a, b, width, colour);
    fillCircle(a, width / 2, colour);  // closes the corners
  }
}

void Raster::circle(glm::vec2 centre, float radius, float width, Rgba colour) {
  outlinePolygon(circlePoints(centre, radius), width, colour);
}

void Raster::text(glm::vec2 topLeft, std::string_view text, float scale, Rgba colour) {
  std::string chars = printable(text);
  // The extra character's space keeps the buffer from being empty for empty text.
  std::vector<char> vertices(kTextBytesPerChar * (chars.size() + 1));
  // Each vertex is x, y, z and four colour bytes; four vertices a quad.
  struct Vertex {
    float x, y, z;
    uint8_t rgba[4];
  };
  const int quads = stb_easy_font_print(0, 0, chars.data(), nullptr, vertices.data(),
                                        static_cast<int>(vertices.size()));
  const auto* v = reinterpret_cast<const Vertex*>(vertices.data());
  for (int q = 0; q < quads; ++q) {
    // Vertices 0 and 2 are opposite corners of the quad, enough to fill it as a rectangle.
    const Vertex& a = v[4 * q];
    const Vertex& c = v[4 * q + 2];
    fillRect(topLeft + scale * glm::vec2(a.x, a.y), topLeft + scale * glm::vec2(c.x, c.y), colour);
  }
}

glm::vec2 Raster::textSize(std::string_view text, float scale) {
  std::string chars = printable(text);
  // The font's height counts the line below the baseline that lower-case tails use.
  return scale * glm::vec2(stb_easy_font_width(chars.data()), stb_easy_font_height(chars.data()));
}

void Raster::writePng(const std::string& file) const {
  // Four channels and a row stride of four bytes per pixel match the packed Rgba layout.
  if (!stbi_write_png(file.c_str(), width_, height_, 4, pixels_.data(), width_ * 4))
    throw std::runtime_error(fmt::format(
        "cannot write the PNG file {}: check that its folder exists and is writable", file));
}

}  // namespace level_map
