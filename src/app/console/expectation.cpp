/*
 * Splits the words of an expect line into a command, an operator and the wanted text, and later
 * judges the command's output against that text. Running the command in between is left to the
 * caller. The comparison is between strings, so 1 and 1.0 differ.
 */
#include "app/console/expectation.h"

#include <fmt/format.h>

#include "app/console/console_error.h"

namespace app {

Expectation parseExpectation(const std::vector<Word>& args) {
  size_t op = args.size();
  // Searching from the end lets the command hold an operator of its own: `text @A == b == c` runs
  // `text @A == b` and expects c. An operator inside the value must be quoted.
  for (size_t i = args.size(); i-- > 0;)
    if (!args[i].quoted && (args[i].text == "==" || args[i].text == "!=")) {
      op = i;
      break;
    }
  if (op == args.size())
    throw ConsoleError("expect needs a comparison: expect COMMAND... == VALUE (or != VALUE)");
  if (op == 0)
    throw ConsoleError("expect needs a command before the comparison, like expect scene == Menu");
  if (op + 1 == args.size())
    throw ConsoleError(fmt::format("expect: nothing after {}; write \"\" to expect an empty value",
                                   args[op].text));
  return Expectation{std::vector<Word>(args.begin(), args.begin() + op),
                     args[op].text == "==", joinWords(args, op + 1, args.size())};
}

void checkExpectation(const Expectation& e, const std::optional<std::string>& printed,
                      std::string_view line) {
  const std::string command = joinWords(e.command, 0, e.command.size());
  if (!printed)
    throw ConsoleError(
        fmt::format("expect: `{}` prints nothing; expect compares what a reading "
                    "command (get, call, active, text, ...) prints",
                    command));
  if (printed->find('\n') != std::string::npos)
    throw ConsoleError(
        fmt::format("expect: `{}` prints several lines; expect compares one-line "
                    "values",
                    command));
  // Passes when equality and the wanted outcome agree: same text under ==, different text under
  // !=.
  if ((*printed == e.expected) == e.equal) return;
  throw ConsoleError(
      fmt::format("expect failed: {}\n  command:  {}\n  expected: {}{}\n  actual:   {}", line,
                  command, e.equal ? "" : "anything but ", e.expected, *printed));
}

}  // namespace app
