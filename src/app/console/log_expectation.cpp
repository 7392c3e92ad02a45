/*
 * Parses the log form of `expect` and checks it against the reader's unread lines. Parsing only
 * settles the wanted outcome and the text; the check then collects new lines, formats and searches
 * them, and builds a failure message from whichever list explains the outcome. A met expectation
 * returns silently.
 */
#include "app/console/log_expectation.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/console/console_error.h"

namespace app {

namespace {

constexpr std::string_view kUsage = "expect log has TEXT, or expect log lacks TEXT";
constexpr size_t kShownLines = 10;  // of the log, in a failure

std::string plural(size_t count, std::string_view noun) {
  return fmt::format("{} {}{}", count, noun, count == 1 ? "" : "s");
}

// For `has`: what was there instead, the latest lines, nearest the expectation.
std::string noneContains(const std::vector<std::string>& lines) {
  if (lines.empty()) return "no log line since the last `log`";
  const size_t shown = std::min(lines.size(), kShownLines);
  std::string text = fmt::format(
      "none of the {} since the last `log`{}", plural(lines.size(), "log line"),
      shown < lines.size() ? fmt::format(" (the last {} below)", shown) : std::string());
  // Starts so that the final lines are shown in their original order: of 25 lines, indexes 15 to
  // 24.
  for (size_t i = lines.size() - shown; i < lines.size(); ++i) text += "\n    " + lines[i];
  return text;
}

// For `lacks`: the lines that hold the text.
std::string someContain(const std::vector<std::string>& matching, size_t total) {
  const size_t shown = std::min(matching.size(), kShownLines);
  std::string text = fmt::format(
      "{} of the {} since the last `log` contain{} it{}", matching.size(),
      plural(total, "log line"), matching.size() == 1 ? "s" : "",
      shown < matching.size() ? fmt::format(" (the first {} below)", shown) : std::string());
  for (size_t i = 0; i < shown; ++i) text += "\n    " + matching[i];
  return text;
}

}  // namespace

std::optional<LogExpectation> parseLogExpectation(const std::vector<Word>& args) {
  // A quoted "log" is not taken as the keyword, so it also yields nullopt and is left to the
  // caller.
  if (args.empty() || args[0].quoted || args[0].text != "log") return std::nullopt;
  if (args.size() < 2 || args[1].quoted || (args[1].text != "has" && args[1].text != "lacks"))
    throw ConsoleError(fmt::format(
        "expect log: write has or lacks and the text to look for (usage: {}); `log` prints "
        "nothing for == to compare",
        kUsage));
  LogExpectation e{args[1].text == "has", joinWords(args, 2, args.size())};
  if (e.text.empty())
    throw ConsoleError(
        fmt::format("expect log {}: give the text to look for (usage: {})", args[1].text, kUsage));
  return e;
}

void checkLogExpectation(const LogExpectation& e, LogReader& log, std::string_view line) {
  // Brings in what the engine has logged since the last collect, so output of the command just run
  // is searched too.
  log.collect();
  std::vector<std::string> lines;
  std::vector<std::string> matching;
  for (const eng::LogLine& l : log.unread()) {
    // Searching the formatted line lets the text match the level prefix as well as the message.
    lines.push_back(LogReader::format(l));
    if (lines.back().find(e.text) != std::string::npos) matching.push_back(lines.back());
  }
  // Met when a match exists for `has` (false != true) or none exists for `lacks` (true != false).
  if (matching.empty() != e.present) return;
  throw ConsoleError(fmt::format(
      "expect failed: {}\n  expected: {} log line containing \"{}\" since the last `log`\n"
      "  actual:   {}",
      line, e.present ? "a" : "no", e.text,
      e.present ? noneContains(lines) : someContain(matching, lines.size())));
}

}  // namespace app
