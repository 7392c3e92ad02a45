/*
 * Converts JSON values into floats, rotations and colours for the scene loader, and words what was
 * wrong when one does not fit. Each reader returns an empty string on success and otherwise a
 * message without a position, which the caller has to add from the value. The array forms share
 * readNumbers(), which checks the shape and the range of each element and uses describe() to say
 * what was found.
 */
#include "platform/scene/json_values.h"

#include <fmt/format.h>

#include <cmath>

namespace eng::scene {

std::string describe(const json::Value& value) {
  using K = json::Value::Kind;
  switch (value.kind()) {
    case K::Null:
      return "null";
    case K::Bool:
      return value.asBool() ? "boolean true" : "boolean false";
    case K::Number:
      return value.isInteger() ? fmt::format("number {}", value.asInteger())
                               : fmt::format("number {}", value.asNumber());
    case K::String: {
      constexpr size_t kShown = 40;
      const std::string_view s = value.asString();
      return s.size() > kShown ? fmt::format("string \"{}...\"", s.substr(0, kShown))
                               : fmt::format("string \"{}\"", s);
    }
    case K::Array: {
      size_t n = value.items().size();
      return fmt::format("array of {} item{}", n, n == 1 ? "" : "s");
    }
    case K::Object:
      return "object";
  }
  return "?";
}

namespace {

// Numbers beyond float range would silently become infinity.
bool toFloat(const json::Value& v, float& out) {
  if (!v.isNumber()) return false;
  out = static_cast<float>(v.asNumber());
  return std::isfinite(out);
}

// `out` needs room for `maxCount` floats. Elements beyond those given are left as they were, which
// lets callers preset defaults, and a failure partway leaves the earlier ones written.
std::string readNumbers(const json::Value& value, size_t minCount, size_t maxCount,
                        std::string_view expected, float* out) {
  auto fail = [&](const std::string& got) {
    return fmt::format("expected {}, got {}", expected, got);
  };
  if (!value.isArray()) return fail(describe(value));
  const auto& items = value.items();
  if (items.size() < minCount || items.size() > maxCount) return fail(describe(value));
  for (size_t i = 0; i < items.size(); ++i)
    if (!toFloat(items[i], out[i]))
      return fail(fmt::format("{} at index {}", describe(items[i]), i));
  return {};
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string readHexColor(std::string_view text, Color& out) {
  auto fail = [&] {
    return fmt::format("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\" in hexadecimal, got \"{}\"",
                       text);
  };
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return fail();
  float channels[4] = {1, 1, 1, 1};
  // Seven characters give i = 0..2 and nine give 0..3, so "#RRGGBB" keeps the preset alpha of 1.
  // "#FF8000" becomes 1, 128 / 255 (about 0.502), 0, 1.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int high = hexDigit(text[1 + i * 2]), low = hexDigit(text[2 + i * 2]);
    if (high < 0 || low < 0) return fail();
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  out = Color{channels[0], channels[1], channels[2], channels[3]};
  return {};
}

}  // namespace

// Reads exactly `count` numbers straight into the caller's array, which may be partly overwritten
// when an error is returned.
std::string readFloats(const json::Value& value, int count, float* out) {
  return readNumbers(value, count, count, fmt::format("an array of {} numbers", count), out);
}

std::string readRotation(const json::Value& value, glm::quat& out) {
  float n[4];
  std::string error =
      readNumbers(value, 3, 4, "Euler angles in degrees [x, y, z] or a quaternion [w, x, y, z]", n);
  if (!error.empty()) return error;
  // The item count alone decides the form: three are Euler angles, converted from degrees to the
  // radians glm takes, and four are a quaternion with w first.
  if (value.items().size() == 3) {
    out = glm::quat(glm::radians(glm::vec3(n[0], n[1], n[2])));
    return {};
  }
  glm::quat q(n[0], n[1], n[2], n[3]);
  float length = glm::length(q);
  // Checked before the division below, which turns [2, 0, 0, 0] into [1, 0, 0, 0] but has no
  // direction to keep when the length is close to 0.
  if (!(length > 1e-6f))
    return "a quaternion of length 0 is no rotation; write [1, 0, 0, 0] for none";
  out = q / length;
  return {};
}

std::string readColor(const json::Value& value, Color& out) {
  if (value.isString()) return readHexColor(value.asString(), out);
  // Alpha is preset to 1, so [r, g, b] gives an opaque colour. `out` is assigned only after every
  // channel has passed the range check.
  float c[4] = {1, 1, 1, 1};
  std::string error = readNumbers(value, 3, 4, "a colour [r, g, b, a] in 0..1 or \"#RRGGBB\"", c);
  if (!error.empty()) return error;
  for (float channel : c)
    if (channel < 0 || channel > 1)
      return fmt::format(
          "colour channel {} is outside 0..1; divide 0..255 values by 255 or write "
          "\"#RRGGBB\"",
          channel);
  out = Color{c[0], c[1], c[2], c[3]};
  return {};
}

}  // namespace eng::scene
