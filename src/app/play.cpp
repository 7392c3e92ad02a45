/*
 * Turns WIDTHxHEIGHT text into a size, refusing malformed or out-of-range text with one message.
 */
#include "app/play.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace app {

glm::ivec2 parseWindowSize(const std::string& text) {
  glm::ivec2 size{0};
  const size_t x = text.find('x');
  auto number = [&](std::string_view part, int& out) {
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
    // Parsing stops quietly at the first non-digit, so 720p is caught only by comparing the end.
    return error == std::errc() && end == part.data() + part.size();
  };
  const std::string_view all = text;
  // The missing x is tested first, before its position is used to cut the text.
  if (x == std::string::npos || !number(all.substr(0, x), size.x) ||
      !number(all.substr(x + 1), size.y) || size.x < 160 || size.y < 120 || size.x > 7680 ||
      size.y > 4320)
    throw std::invalid_argument(fmt::format(
        "the window size '{}' is not WIDTHxHEIGHT between 160x120 and 7680x4320 (e.g. 1280x720)",
        text));
  return size;
}

}  // namespace app
