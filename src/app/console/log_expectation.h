#pragma once
// `expect log has TEXT` and `expect log lacks TEXT`: whether one of the log lines since the last
// `log` contains TEXT (the words after has/lacks joined by single spaces), compared with the
// lines as `log` prints them ("[log error] /Door: jammed"). The lines stay unread: the next `log`
// still prints them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/console/log_reader.h"
#include "app/console/words.h"

namespace app {

struct LogExpectation {
  bool present = true;  // has rather than lacks
  std::string text;
};

// `args` are the words after `expect`. Nothing when they do not start with `log`; throws
// ConsoleError when they do but the rest is not `has TEXT` or `lacks TEXT`.
std::optional<LogExpectation> parseLogExpectation(const std::vector<Word>& args);

// Throws ConsoleError quoting the script line, the text looked for and the lines found, when the
// unread log lines do not meet the expectation.
void checkLogExpectation(const LogExpectation& expectation, LogReader& log, std::string_view line);

}  // namespace app
