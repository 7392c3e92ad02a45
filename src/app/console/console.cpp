/*
 * Turns lines of text into calls on the command tables and reports what comes back. A script is
 * read a line at a time, each line is split into words, and the first word (with the second, for a
 * command family) picks a table entry whose function runs against the one Session the console
 * keeps, so a line sees the state earlier lines left. A line starting with expect takes another
 * path: it checks the log, or runs the rest as a command and compares what that printed. Failures
 * travel as exceptions up to the script loop, which prints the first one and stops.
 */
#include "app/console/console.h"

#include <fmt/format.h>

#include <istream>
#include <ostream>
#include <vector>

#include "app/console/bot_commands.h"
#include "app/console/command.h"
#include "app/console/console_error.h"
#include "app/console/expectation.h"
#include "app/console/hunt_command.h"
#include "app/console/log_expectation.h"
#include "app/console/map_command.h"
#include "app/console/screen_command.h"
#include "app/console/shoot_command.h"
#include "app/console/use_command.h"

namespace app {

namespace {

// Joined once, on first use, and then kept for the whole run, so the references lookUp hands out
// stay valid. Group order decides the order of the help text and of the names in the
// unknown-command error.
const std::vector<Command>& allCommands() {
  static const std::vector<Command> all = [] {
    std::vector<Command> list;
    for (auto group :
         {worldCommands(), fieldCommands(), objectCommands(), prefCommands(), botCommands(),
          shootCommands(), huntCommands(), mapCommands(), useCommands(), screenCommands()})
      list.insert(list.end(), group.begin(), group.end());
    return list;
  }();
  return all;
}

// A family has one table entry per sub-command, so a name already followed by a comma in the list
// is skipped: the pref entries give a single "pref, ". The word expect is added by hand because
// execute handles it and no table holds it.
std::string commandNames() {
  std::string names;
  for (const Command& c : allCommands())
    if (names.find(std::string(c.name) + ",") == std::string::npos)
      names += std::string(c.name) + ", ";
  return names + "expect";
}

// The command a line's words name; `args` is set to the words after its name (and sub-command).
const Command& lookUp(const std::vector<Word>& words, Args& args) {
  // Needs at least one word. execute returns early on a blank line, and parseExpectation refuses a
  // comparison with no command before it.
  const std::string& name = words[0].text;
  // Collects the sub-commands of entries whose name matched but whose second word did not. Still
  // empty after the loop means the name itself is unknown; otherwise the error can offer the
  // choices, as in "write pref get|set ...".
  std::string subs;
  for (const Command& c : allCommands()) {
    if (c.name != name) continue;
    // An entry without a sub-command takes the line whatever its second word is, so an entry of
    // the same name placed after it would not be reached.
    if (c.sub.empty()) {
      args = Args(words).subspan(1);
      return c;
    }
    if (words.size() > 1 && c.sub == words[1].text) {
      args = Args(words).subspan(2);
      return c;
    }
    subs += (subs.empty() ? "" : "|") + std::string(c.sub);
  }
  if (subs.empty())
    throw ConsoleError(
        fmt::format("unknown command '{}'; the commands are {} (fps console --help "
                    "describes them)",
                    name, commandNames()));
  throw ConsoleError(fmt::format("{}: {}; write {} {} ...", name,
                                 words.size() > 1
                                     ? fmt::format("unknown sub-command '{}'", words[1].text)
                                     : std::string("a sub-command is missing"),
                                 name, subs));
}

// Runs before the command does, so a command may index its arguments up to its minArgs without
// checking. SIZE_MAX as maxArgs means no upper limit: with a minimum of 2 and one word given, the
// message reads "takes at least 2 words after it, got 1".
void checkCount(const Command& c, Args args) {
  if (args.size() >= c.minArgs && args.size() <= c.maxArgs) return;
  const std::string wanted = c.minArgs == c.maxArgs ? std::to_string(c.minArgs)
                             : c.maxArgs == SIZE_MAX
                                 ? fmt::format("at least {}", c.minArgs)
                                 : fmt::format("{} to {}", c.minArgs, c.maxArgs);
  const std::string name =
      c.sub.empty() ? std::string(c.name) : fmt::format("{} {}", c.name, c.sub);
  throw ConsoleError(fmt::format("{} takes {} word{} after it, got {} (usage: {})", name, wanted,
                                 wanted == "1" ? "" : "s", args.size(), c.usage));
}

}  // namespace

Console::Console(eng::World& world, const ConsoleOptions& options, std::ostream& out,
                 std::ostream& err)
    : session_(world, options, err), out_(out) {}

// The args span points into the words, so the caller's vector must outlive the run call.
std::optional<std::string> Console::dispatch(const std::vector<Word>& words) {
  Args args;
  const Command& command = lookUp(words, args);
  checkCount(command, args);
  return command.run(session_, args);
}

// The length limit is tested before splitting, and a line of exactly maxLineLength bytes still
// passes. A quoted "expect" is treated as an ordinary command name.
std::optional<std::string> Console::execute(std::string_view line) {
  if (line.size() > maxLineLength)
    throw ConsoleError(fmt::format(
        "the line is {} bytes long, over the console's limit of {} bytes (1 MB); split it into "
        "several commands",
        line.size(), maxLineLength));
  const std::vector<Word> words = splitWords(line);
  if (words.empty()) return {};
  if (words[0].text != "expect" || words[0].quoted) return dispatch(words);
  const std::vector<Word> args(words.begin() + 1, words.end());
  // The log form is tried first because a line like `expect log has TEXT` holds no == or !=, and
  // parseExpectation would refuse it.
  if (const auto logExpectation = parseLogExpectation(args)) {
    checkLogExpectation(*logExpectation, session_.log, line);
    return {};
  }
  const Expectation expectation = parseExpectation(args);
  // An error thrown by the command itself passes straight through, so a failing command fails the
  // line even under !=.
  checkExpectation(expectation, dispatch(expectation.command), line);
  return {};
}

int Console::run(std::istream& script, std::string_view scriptName) {
  std::string line;
  // Blank lines are counted too, so the number in an error matches the line in the script,
  // starting from 1.
  for (int number = 1; std::getline(script, line); ++number) {
    try {
      if (auto printed = execute(line)) out_ << *printed << std::endl;
    } catch (const std::exception& e) {
      // Values printed so far go out before the error, which keeps the two streams in order when
      // they share a terminal.
      out_.flush();
      session_.err << fmt::format("{}:{}: {}", scriptName, number, e.what()) << std::endl;
      return 1;
    }
  }
  return 0;
}

std::string Console::commandList() {
  std::string text;
  // Usages are padded to 40 columns; a longer one is not cut but pushes its summary to the right.
  for (const Command& c : allCommands()) text += fmt::format("  {:<40} {}\n", c.usage, c.summary);
  text += fmt::format("  {:<40} {}\n", "expect COMMAND... == VALUE",
                      "fails the script unless the command prints VALUE (!= for anything else)");
  text += fmt::format("  {:<40} {}\n", "expect log has|lacks TEXT",
                      "fails the script unless a log line since the last `log` holds TEXT (or "
                      "none does)");
  return text;
}

}  // namespace app
