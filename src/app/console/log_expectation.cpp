#include "app/console/log_expectation.h"

#include <fmt/format.h>

#include "app/console/console_error.h"

namespace app {

namespace {

constexpr std::string_view kUsage = "expect log has TEXT, or expect log lacks TEXT";
constexpr size_t kShownLines = 10;  // of the log, in a failure

}  // namespace

std::optional<LogExpectation> parseLogExpectation(const std::vector<Word>& args) {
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
  log.collect();
  const auto& lines = log.unread();
  std::vector<std::string> matching;
  for (const eng::LogLine& l : lines) {
    std::string printed = LogReader::format(l);
    if (printed.find(e.text) != std::string::npos) matching.push_back(std::move(printed));
  }
  if (matching.empty() != e.present) return;

  std::string shown;
  size_t count = 0;
  if (e.present) {
    // What was there instead: the latest lines, nearest the expectation.
    count = std::min(lines.size(), kShownLines);
    for (size_t i = lines.size() - count; i < lines.size(); ++i)
      shown += "\n    " + LogReader::format(lines[i]);
  } else {
    count = std::min(matching.size(), kShownLines);
    for (size_t i = 0; i < count; ++i) shown += "\n    " + matching[i];
  }
  const std::string actual =
      e.present ? (lines.empty() ? std::string("no log line since the last `log`")
                                 : fmt::format("none of the {} log line{} since the last `log`{}",
                                               lines.size(), lines.size() == 1 ? "" : "s",
                                               count < lines.size()
                                                   ? fmt::format(" (the last {} below)", count)
                                                   : std::string()))
                : fmt::format("{} of the {} log line{} since the last `log` contain{} it{}",
                              matching.size(), lines.size(), lines.size() == 1 ? "" : "s",
                              matching.size() == 1 ? "s" : "",
                              count < matching.size() ? fmt::format(" (the first {} below)", count)
                                                      : std::string());
  throw ConsoleError(fmt::format(
      "expect failed: {}\n  expected: {} log line containing \"{}\" since the last `log`\n"
      "  actual:   {}{}",
      line, e.present ? "a" : "no", e.text, actual, shown));
}

}  // namespace app
