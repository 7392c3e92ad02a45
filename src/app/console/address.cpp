/*
 * Splits a console target into a root and a chain of steps by its text alone, without looking
 * anything up. The first character decides the kind of root; parseAddress records where the root
 * ends and hands the rest to parseSteps. Both keep offsets into the full text, from which prefix
 * cuts the part up to a given step.
 */
#include "app/console/address.h"

#include <fmt/format.h>

#include <charconv>

#include "app/console/console_error.h"

namespace app {

namespace {

constexpr std::string_view kStepStarts = ".:[";

[[noreturn]] void malformed(std::string_view text, std::string_view what) {
  throw ConsoleError(fmt::format(
      "bad target '{}': {}; a target is /Path/To/Object, @Type, @Type#N or Class.staticMember, "
      "then .field, [index] or :Type steps",
      text, what));
}

size_t nameEnd(std::string_view text, size_t from) {
  size_t end = text.find_first_of(kStepStarts, from);
  return end == std::string_view::npos ? text.size() : end;
}

// `i` must be at the end of the text or on a '.', ':' or '[', which is where each kind of root in
// parseAddress leaves it.
std::vector<Step> parseSteps(std::string_view text, size_t i) {
  std::vector<Step> steps;
  while (i < text.size()) {
    Step step;
    // `i` moves past the opening character, which makes it that character's column counted from 1
    // in the message below.
    const char c = text[i++];
    if (c == '[') {
      const size_t close = text.find(']', i);
      if (close == std::string_view::npos) malformed(text, "a '[' without its ']'");
      std::string_view digits = text.substr(i, close - i);
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), step.index);
      // from_chars stops at the first character it cannot use, so the comparison with the end
      // refuses [2x]; the unsigned index refuses [-1].
      if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size())
        malformed(text,
                  fmt::format("'[{}]' is not an index; write a number from 0, like [2]", digits));
      step.kind = Step::Kind::Index;
      i = close + 1;
    } else {
      const size_t end = nameEnd(text, i);
      step.kind = c == '.' ? Step::Kind::Field : Step::Kind::Component;
      step.name = std::string(text.substr(i, end - i));
      if (step.name.empty())
        malformed(text, fmt::format("'{}' at column {} is not followed by a name", c, i));
      i = end;
    }
    step.end = i;
    steps.push_back(std::move(step));
  }
  return steps;
}

}  // namespace

std::string_view Address::prefix(size_t count) const {
  // `count` must not exceed the number of steps. The view points into this Address's own text. For
  // @Door#2.open[1], 0 gives @Door#2 and 1 gives @Door#2.open.
  return std::string_view(text).substr(0, count == 0 ? rootEnd : steps[count - 1].end);
}

Address parseAddress(std::string_view text) {
  Address a;
  a.text = std::string(text);
  if (text.empty()) malformed(text, "it is empty");
  size_t i = 0;
  if (text.front() == '/') {
    a.root = Address::Root::Path;
    // Searching from the last slash keeps dots in earlier segments: /A.b/C.d gives the path /A.b/C
    // and one step, .d, starting at offset 6.
    i = nameEnd(text, text.rfind('/'));
    a.name = std::string(text.substr(0, i));
    if (a.name.size() == 1 || a.name.find("//") != std::string::npos || a.name.back() == '/')
      malformed(text, "an object path names every object, like /Root/Child");
  } else if (text.front() == '@') {
    a.root = Address::Root::Instance;
    // '#' ends a name only after '@', so nameEnd, which does not stop there, cannot be used.
    i = text.find_first_of(".:[#", 1);
    if (i == std::string_view::npos) i = text.size();
    a.name = std::string(text.substr(1, i - 1));
    if (a.name.empty()) malformed(text, "'@' is not followed by a class name");
    if (i < text.size() && text[i] == '#') {
      const size_t end = nameEnd(text, i + 1);
      // Without a '#' the instance stays 0, so a written 0 is refused to keep the two cases apart.
      auto [last, ec] = std::from_chars(text.data() + i + 1, text.data() + end, a.instance);
      if (ec != std::errc() || last != text.data() + end || a.instance < 1)
        malformed(text, "'#' is followed by the instance number, from 1: @Type#2 is the second");
      i = end;
    }
  } else {
    a.root = Address::Root::Static;
    i = nameEnd(text, 0);
    a.name = std::string(text.substr(0, i));
    if (a.name.empty()) malformed(text, "it does not start with /, @ or a class name");
  }
  a.rootEnd = i;
  a.steps = parseSteps(text, i);
  return a;
}

}  // namespace app
