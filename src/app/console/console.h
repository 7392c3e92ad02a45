#pragma once
// The automation console: runs commands that load scenes, advance frames, read and change
// fields, call operations and check values, one command per line. Used by `fps console` and, in
// process, by tests. docs/console.md describes every command.
#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "app/console/session.h"
#include "app/console/words.h"

namespace app {

class Console {
 public:
  // Longer lines are refused before they are split into words: parsing one costs far more
  // memory than its length, and no command needs this much.
  static constexpr std::size_t maxLineLength = 1024 * 1024;

  // Values go to `out`, errors and log lines to `err`.
  Console(eng::World& world, const ConsoleOptions& options, std::ostream& out, std::ostream& err);

  // Runs one line and returns what it prints (nothing for a blank line or a command that changes
  // things). Throws ConsoleError (or the engine's ValueError) when the command fails or the line
  // is longer than maxLineLength.
  std::optional<std::string> execute(std::string_view line);

  // Runs a script line by line, printing values to `out` and errors to `err` as
  // "<script>:<line>: <message>"; stops at the first failure. Returns 0, or 1 after a failure.
  int run(std::istream& script, std::string_view scriptName);

  // Every command's usage and summary, one per line, for --help.
  static std::string commandList();

 private:
  std::optional<std::string> dispatch(const std::vector<Word>& words);

  Session session_;
  std::ostream& out_;
};

}  // namespace app
