#pragma once
// `expect COMMAND... == VALUE` (or !=): runs a reading command and compares the line it prints
// with VALUE, the words after the operator joined by single spaces.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/console/words.h"

namespace app {

struct Expectation {
  std::vector<Word> command;
  bool equal = true;  // == rather than !=
  std::string expected;
};

// `args` are the words after `expect`; the operator is the last unquoted == or != among them.
// Throws ConsoleError when the form is wrong.
Expectation parseExpectation(const std::vector<Word>& args);

// Throws ConsoleError describing the mismatch (quoting the script line) when `printed` does not
// meet the expectation, or when the command printed nothing or several lines.
void checkExpectation(const Expectation& expectation, const std::optional<std::string>& printed,
                      std::string_view line);

}  // namespace app
