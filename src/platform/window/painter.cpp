/*
 * Collects 2D shapes and text as coloured, textured triangles and draws them in batches with one
 * shader and one texture. Between begin() and end(), each shape call appends vertices to a shared
 * list; a clip change or end() flushes that list to OpenGL. Solid shapes sample a white patch in
 * the glyph atlas, so they share a batch with text and keep their drawing order. Text goes from
 * UTF-8 to Latin-1, is wrapped by measured width, and becomes one quad per visible glyph. An
 * OpenGL context must be current from construction to destruction.
 */
#include "platform/window/painter.h"

#include <fmt/format.h>
#include <stb_truetype.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

#include "platform/window/gl.h"
#include "platform/window/shader.h"

namespace eng::window {

namespace {
constexpr int kAtlasSize = 1024;
constexpr int kPackedHeight = kAtlasSize - 4;  // the bottom rows stay white for solid shapes
constexpr float kBakedSize = 48;               // glyphs are scaled from this pixel size
constexpr int kFirstChar = 32;
constexpr int kCharCount = 224;  // printable ASCII and Latin-1
// Texel position 1022 of 1024 lies inside the white rows 1020 to 1023, so linear filtering has
// only white neighbours to blend.
const glm::vec2 kWhiteUv{(kAtlasSize - 2) / float(kAtlasSize),
                         (kAtlasSize - 2) / float(kAtlasSize)};
}  // namespace

// FPS_FONT is returned unchecked; a path that cannot be opened is reported by the Painter
// constructor instead.
std::string interfaceFontPath() {
  if (const char* custom = std::getenv("FPS_FONT")) return custom;
  const char* path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  if (!std::filesystem::exists(path))
    throw std::runtime_error(fmt::format(
        "the interface font {} is missing: install fonts-dejavu-core (scripts/deps.sh window) "
        "or set FPS_FONT to a TrueType file",
        path));
  return path;
}

// Glyph records are indexed by character code minus kFirstChar. Their offsets and advances are in
// pixels at kBakedSize, so each use scales them by pixelSize / kBakedSize.
struct Painter::Font {
  std::vector<stbtt_packedchar> chars = std::vector<stbtt_packedchar>(kCharCount);
  unsigned texture = 0;
  float ascent = 0;  // at kBakedSize
};

Painter::Painter(const std::string& fontPath) : font_(std::make_unique<Font>()) {
  std::ifstream file(fontPath, std::ios::binary);
  if (!file) throw std::runtime_error(fmt::format("cannot read the font {}", fontPath));
  // stb_truetype keeps pointers into this buffer, so it must outlive both the packing and the
  // metrics calls below.
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(file)), {});
  std::vector<unsigned char> atlas(kAtlasSize * kAtlasSize, 0);
  stbtt_pack_context pack;
  // The packer is told the atlas is only kPackedHeight rows high, which keeps glyphs out of the
  // white rows. One texel of padding separates neighbouring glyphs.
  if (!stbtt_PackBegin(&pack, atlas.data(), kAtlasSize, kPackedHeight, kAtlasSize, 1, nullptr))
    throw std::runtime_error("cannot start packing the font atlas");
  stbtt_PackSetOversampling(&pack, 2, 2);
  const int packed = stbtt_PackFontRange(&pack, ttf.data(), 0, kBakedSize, kFirstChar, kCharCount,
                                         font_->chars.data());
  // Ends the packing before the result is tested, so the packer's memory is released on failure
  // too.
  stbtt_PackEnd(&pack);
  if (!packed) throw std::runtime_error(fmt::format("cannot read the glyphs of {}", fontPath));
  std::fill(atlas.begin() + static_cast<std::ptrdiff_t>(kPackedHeight) * kAtlasSize, atlas.end(),
            255);
  stbtt_fontinfo info;
  stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  // Font units become pixels at the baked size, the same scale as the packed glyph offsets.
  font_->ascent = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, kBakedSize);

  glGenTextures(1, &font_->texture);
  glBindTexture(GL_TEXTURE_2D, font_->texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
               atlas.data());
  // With 2x oversampling, glyphs are stored at twice 48 pixels, so text under 96 pixels is shrunk
  // and samples these mipmaps.
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  program_ = std::make_unique<ShaderProgram>("interface", kUiVertexShader, kUiFragmentShader);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  // The attribute pointers below record the buffer bound at this moment, so vbo_ has to be bound
  // first. Later uploads refill the same buffer and leave the layout valid.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        bufferOffset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        bufferOffset(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        bufferOffset(offsetof(Vertex, color)));
  glBindVertexArray(0);
}

// Needs the context alive. FrontEnd declares window_ before painter_, so the painter is destroyed
// first.
Painter::~Painter() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
  glDeleteTextures(1, &font_->texture);
}

// Drops vertices left from an unfinished frame and keeps each screen dimension at 1 or more, even
// for a window of zero size.
void Painter::begin(glm::ivec2 screen) {
  screen_ = glm::max(screen, glm::ivec2(1));
  vertices_.clear();
}

// Flushes before lifting the scissor, so the last batch is still drawn under its own clip.
void Painter::end() {
  flush();
  glDisable(GL_SCISSOR_TEST);
}

// Draws and empties the batch. It sets the state it depends on each time, because other drawing
// shares the context. With no depth test, later shapes cover earlier ones; culling is off because
// the shapes do not share one winding (rect and line run opposite ways).
void Painter::flush() {
  if (vertices_.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_->use();
  glUniform2f(program_->uniform("uScreen"), static_cast<float>(screen_.x),
              static_cast<float>(screen_.y));
  glUniform1i(program_->uniform("uAtlas"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, font_->texture);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  vertices_.clear();
}

// The scissor applies to a whole draw call, so shapes queued under the old clip must be drawn
// first. A new rectangle replaces the previous one; clips do not nest.
void Painter::clip(const Rect* r) {
  flush();
  if (!r) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  const auto x = static_cast<int>(std::floor(r->min.x));
  // OpenGL measures the scissor from the bottom edge: on a screen 720 high, a rectangle from y 100
  // to 300 starts at 420. Negative sizes are raised to 0, since glScissor rejects them.
  const auto y = static_cast<int>(std::floor(static_cast<float>(screen_.y) - r->max.y));
  glScissor(x, y, std::max(0, static_cast<int>(std::ceil(r->size().x))),
            std::max(0, static_cast<int>(std::ceil(r->size().y))));
}

// Corners go around the shape, and the quad is split along a to c. Only the texture corners at a
// and c are passed; the other two are combined from them, which suits an upright atlas rectangle.
void Painter::quad(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d, glm::vec2 uvA, glm::vec2 uvC,
                   const Color& color) {
  const glm::vec4 tint{color.r, color.g, color.b, color.a};
  const glm::vec2 uvB{uvC.x, uvA.y};
  const glm::vec2 uvD{uvA.x, uvC.y};
  vertices_.insert(vertices_.end(), {{a, uvA, tint},
                                     {b, uvB, tint},
                                     {c, uvC, tint},
                                     {a, uvA, tint},
                                     {c, uvC, tint},
                                     {d, uvD, tint}});
}

void Painter::triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, const Color& color) {
  const glm::vec4 tint{color.r, color.g, color.b, color.a};
  vertices_.insert(vertices_.end(),
                   {{a, kWhiteUv, tint}, {b, kWhiteUv, tint}, {c, kWhiteUv, tint}});
}

void Painter::rect(const Rect& r, const Color& color) {
  if (color.a <= 0 || r.size().x <= 0 || r.size().y <= 0) return;
  quad(r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}, kWhiteUv, kWhiteUv, color);
}

// The side bars start and stop t inside the top and bottom bars, so a translucent colour is not
// blended twice at the corners. For a height of 40 and t of 2, they are 36 high.
void Painter::frame(const Rect& r, float t, const Color& color) {
  rect({r.min, {r.max.x, r.min.y + t}}, color);
  rect({{r.min.x, r.max.y - t}, r.max}, color);
  rect({{r.min.x, r.min.y + t}, {r.min.x + t, r.max.y - t}}, color);
  rect({{r.max.x - t, r.min.y + t}, {r.max.x, r.max.y - t}}, color);
}

namespace {
// Larger circles get more segments within fixed limits: radius 10 gives 12, 60 gives 48, and 100
// gives 64.
int segmentsFor(float radius) {
  return std::clamp(static_cast<int>(radius * 0.8f), 12, 64);
}
glm::vec2 around(glm::vec2 center, float radius, int i, int n) {
  const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
  return center + radius * glm::vec2(std::cos(a), std::sin(a));
}
}  // namespace

void Painter::disc(glm::vec2 center, float radius, const Color& color) {
  const int n = segmentsFor(radius);
  for (int i = 0; i < n; ++i)
    triangle(center, around(center, radius, i, n), around(center, radius, i + 1, n), color);
}

// The thickness grows inward from radius; once it reaches the radius, the inner edge collapses to
// the centre and the ring becomes a full disc.
void Painter::ring(glm::vec2 center, float radius, float thickness, const Color& color) {
  const int n = segmentsFor(radius);
  const float inner = std::max(radius - thickness, 0.0f);
  for (int i = 0; i < n; ++i)
    quad(around(center, inner, i, n), around(center, radius, i, n),
         around(center, radius, i + 1, n), around(center, inner, i + 1, n), kWhiteUv, kWhiteUv,
         color);
}

void Painter::line(glm::vec2 a, glm::vec2 b, float thickness, const Color& color) {
  const glm::vec2 d = b - a;
  const float length = glm::length(d);
  // Equal end points have no direction, and the division below would be by zero.
  if (length <= 0) return;
  // Half the thickness, perpendicular to the line: from (0,0) to (10,0) with thickness 4 this is
  // (0,2), so the quad spans y from -2 to 2.
  const glm::vec2 side = glm::vec2(-d.y, d.x) / length * (thickness * 0.5f);
  quad(a + side, b + side, b - side, a - side, kWhiteUv, kWhiteUv, color);
}

namespace {
// The packed glyph of a byte of Latin-1 text, or nullptr for one the atlas lacks.
const stbtt_packedchar* glyph(const std::vector<stbtt_packedchar>& chars, unsigned char c) {
  // The first entry is code 32, so 'A' (65) is at index 33 and the last, 255, at 223.
  const int index = static_cast<int>(c) - kFirstChar;
  if (index < 0 || index >= kCharCount) return nullptr;
  return &chars[static_cast<size_t>(index)];
}

// UTF-8 to Latin-1, the range the atlas holds; other characters become '?'.
std::string latin1(std::string_view utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((c & 0xE0) == 0xC0 && i + 1 < utf8.size()) {
      // Joins five bits of the lead byte with six of the next: C3 A9 gives 0xE9, which is é. Codes
      // from 0x100 up do not fit in Latin-1.
      const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
      out += code < 0x100 ? static_cast<char>(code) : '?';
    } else if ((c & 0xC0) != 0x80) {
      // Lead bytes of longer sequences land here, while stray continuation bytes match no branch.
      // The three bytes of € therefore give a single '?'.
      out += '?';
    }
  }
  return out;
}
}  // namespace

// Sums the advances without kerning, exactly as textLine() moves its pen, so measured and drawn
// widths agree. Bytes without a glyph add nothing.
float Painter::textWidth(std::string_view text, float pixelSize) const {
  float width = 0;
  for (char c : latin1(text))
    if (const stbtt_packedchar* g = glyph(font_->chars, static_cast<unsigned char>(c)))
      width += g->xadvance;
  return width * pixelSize / kBakedSize;
}

std::vector<std::string> Painter::wrap(std::string_view text, float width, float pixelSize) const {
  std::vector<std::string> lines;
  size_t start = 0;
  // The comparison includes the end, so empty text gives one empty line and "a\n" gives two.
  while (start <= text.size()) {
    size_t newline = text.find('\n', start);
    std::string_view paragraph = text.substr(
        start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
    std::string line;
    size_t i = 0;
    while (i < paragraph.size()) {
      size_t space = paragraph.find(' ', i);
      std::string_view word =
          paragraph.substr(i, space == std::string_view::npos ? std::string_view::npos : space - i);
      std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
      // A word too wide for the line still gets a line to itself, since an empty line accepts it
      // whatever its width; words are not split.
      if (!line.empty() && textWidth(candidate, pixelSize) > width) {
        lines.push_back(line);
        line = std::string(word);
      } else {
        line = candidate;
      }
      if (space == std::string_view::npos) break;
      i = space + 1;
    }
    lines.push_back(line);
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
  return lines;
}

// origin is the pen's start on the baseline. Quad sizes come from the scaled offsets, not the
// texel box, which is larger through oversampling.
void Painter::textLine(std::string_view line, glm::vec2 origin, float pixelSize,
                       const Color& color) {
  const float scale = pixelSize / kBakedSize;
  float x = 0;
  for (char c : latin1(line)) {
    const stbtt_packedchar* g = glyph(font_->chars, static_cast<unsigned char>(c));
    if (!g) continue;
    if (c != ' ') {
      const glm::vec2 a = origin + glm::vec2(x + g->xoff, g->yoff) * scale;
      const glm::vec2 c2 = origin + glm::vec2(x + g->xoff2, g->yoff2) * scale;
      quad(a, {c2.x, a.y}, c2, {a.x, c2.y}, glm::vec2(g->x0, g->y0) / float(kAtlasSize),
           glm::vec2(g->x1, g->y1) / float(kAtlasSize), color);
    }
    x += g->xadvance;
  }
}

int Painter::text(std::string_view text, const Rect& r, float pixelSize, const Color& color,
                  Align align) {
  if (text.empty() || color.a <= 0) return 0;
  const std::vector<std::string> lines = wrap(text, r.size().x, pixelSize);
  const float lineStep = lineHeight(pixelSize);
  const float ascent = font_->ascent * pixelSize / kBakedSize;
  // Centres the whole block: three lines at size 20 step by 25, so the block starts 37.5 above the
  // centre. Text taller than r spills out evenly above and below unless a clip is set.
  float top = r.center().y - lineStep * static_cast<float>(lines.size()) * 0.5f;
  for (const std::string& line : lines) {
    const float width = textWidth(line, pixelSize);
    const float x = align == Align::Center ? r.center().x - width * 0.5f : r.min.x;
    // The baseline sits so that capitals are centred in their line.
    textLine(line, {std::round(x), std::round(top + (lineStep + ascent * 0.72f) * 0.5f)}, pixelSize,
             color);
    top += lineStep;
  }
  return static_cast<int>(lines.size());
}

}  // namespace eng::window
