#pragma once
// A console command: its words, how it is used, and what it does. A command that reads returns
// the one line it prints; a command that changes things returns nothing. Failures throw
// ConsoleError.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/console/session.h"
#include "app/console/words.h"
#include "platform/runtime/type_desc.h"
#include "platform/runtime/value.h"

namespace eng {
class Component;
struct MethodInfo;
}  // namespace eng

namespace app {

using Args = std::span<const Word>;  // the words after the command's name (and sub-command)
using Output = std::optional<std::string>;

struct Command {
  std::string_view name;
  std::string_view sub;  // second word of a command family (`pref get`), or empty
  std::string_view usage;
  std::string_view summary;
  size_t minArgs;
  size_t maxArgs;
  Output (*run)(Session&, Args);
};

std::span<const Command> worldCommands();   // load, scene, frames, wait, timescale, log
std::span<const Command> fieldCommands();   // get, set, call, raise
std::span<const Command> objectCommands();  // active, activate, deactivate, text, click, tree, find
std::span<const Command> prefCommands();    // pref get|set|has|delete|clear

// The values a number argument may take, and what it is, for the error ("a duration in seconds").
// Every number a command takes is checked against one, so a NaN, an infinity or a huge value never
// reaches the game.
struct NumberRange {
  double min;
  double max;
  std::string_view what;
};

inline constexpr NumberRange kCoordinateRange{-100000, 100000, "a coordinate in metres"};
inline constexpr NumberRange kDurationRange{0, 3600, "a duration in seconds"};

// Argument conversions: a finite number within the range, else a ConsoleError naming the range
// and quoting the command's usage.
int intArgument(const Word& word, const NumberRange& range, std::string_view usage);
float floatArgument(const Word& word, const NumberRange& range, std::string_view usage);

// Reads a field value or an operation argument from its printed form (eng::parseValue, references
// resolved as console targets), refusing numbers that are not finite anywhere in it. Throws
// eng::ValueError saying what was wrong.
eng::Value readValue(Session& s, std::string_view text, const eng::TypeDesc& type);

// Calls an operation as a scene event would, through the callback boundary. A failure, which the
// engine logs, throws ConsoleError quoting the logged reason; `what` names the call for it.
eng::Value invokeOperation(Session& s, eng::Component& component, const eng::MethodInfo& method,
                           std::span<const eng::Value> args, std::string_view what);

}  // namespace app
