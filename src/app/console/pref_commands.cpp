// The preference store: pref get, set, has, delete, clear.
#include <fmt/format.h>

#include <climits>
#include <optional>

#include "app/console/command.h"
#include "app/console/console_error.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/value_text.h"

namespace app {

namespace {

constexpr std::string_view kGetUsage = "pref get KEY [int|float|string]";
constexpr std::string_view kSetUsage = "pref set KEY int|float|string VALUE";

// The bounds are exactly what an int can hold, so a number inside the range needs no narrowing on
// its way to setInt.
constexpr NumberRange kPrefIntRange{INT_MIN, INT_MAX, "a whole number"};
constexpr NumberRange kPrefFloatRange{-1e9, 1e9, "a number"};

// The match is exact and case-sensitive, so `Int` is refused. The caller passes its own usage
// line, which lets get and set share this check and still show the right syntax.
eng::PreferenceType prefType(const Word& word, std::string_view usage) {
  if (word.text == "int") return eng::PreferenceType::Int;
  if (word.text == "float") return eng::PreferenceType::Float;
  if (word.text == "string") return eng::PreferenceType::String;
  throw ConsoleError(fmt::format(
      "'{}' is not a preference type: write int, float or string (usage: {})", word.text, usage));
}

// What the game reads for `key` as `type`: the default of that type when the key is absent or
// holds another type.
std::string read(const eng::PreferenceStore& store, const std::string& key,
                 eng::PreferenceType type) {
  switch (type) {
    case eng::PreferenceType::Int:
      return std::to_string(store.getInt(key));
    case eng::PreferenceType::Float:
      return eng::formatFloat(store.getFloat(key));
    case eng::PreferenceType::String:
      return store.getString(key);
  }
  // The switch returns for the three types it lists; this covers an enum value outside them.
  return {};
}

// With a type named, the store is read as that type without asking whether the key exists, so
// `pref get score int` prints the default for a missing key. Without one, the stored type picks
// the reader and a missing key is an error.
Output get(Session&, Args args) {
  const eng::PreferenceStore& store = eng::Preferences::get();
  const std::string& key = args[0].text;
  if (args.size() == 2) return read(store, key, prefType(args[1], kGetUsage));
  if (const std::optional<eng::PreferenceType> type = store.typeOf(key))
    return read(store, key, *type);
  throw ConsoleError(fmt::format(
      "there is no preference '{}' (the game reads it as 0 or \"\"); name a type to print that "
      "default: pref get {} int|float|string",
      key, key));
}

// The type word is checked and the number converted before the store is called, so an argument
// that throws leaves the preference as it was.
Output set(Session&, Args args) {
  eng::PreferenceStore& store = eng::Preferences::get();
  const std::string& key = args[0].text;
  switch (prefType(args[1], kSetUsage)) {
    case eng::PreferenceType::Int:
      store.setInt(key, intArgument(args[2], kPrefIntRange, kSetUsage));
      break;
    case eng::PreferenceType::Float:
      store.setFloat(key, floatArgument(args[2], kPrefFloatRange, kSetUsage));
      break;
    case eng::PreferenceType::String:
      store.setString(key, args[2].text);
      break;
  }
  return {};
}

// A missing key is an ordinary answer here, printed as false, not an error as in a plain get.
Output has(Session&, Args args) {
  return eng::Preferences::get().has(args[0].text) ? "true" : "false";
}

Output remove(Session&, Args args) {
  eng::Preferences::get().remove(args[0].text);
  return {};
}

Output clear(Session&, Args) {
  eng::Preferences::get().clear();
  return {};
}

// The two numbers in each row are the fewest and the most arguments. The handlers index args
// relying on them: set reads args[2] unchecked and so needs 3, while get may receive 1 or 2 and
// tests the size before it reads args[1].
constexpr Command kCommands[] = {
    {"pref", "get", kGetUsage, "prints a preference in its stored type, or as the type named", 1, 2,
     get},
    {"pref", "set", kSetUsage, "stores a preference of that type", 3, 3, set},
    {"pref", "has", "pref has KEY", "prints whether the preference exists", 1, 1, has},
    {"pref", "delete", "pref delete KEY", "removes a preference", 1, 1, remove},
    {"pref", "clear", "pref clear", "removes every preference", 0, 0, clear},
};

}  // namespace

std::span<const Command> prefCommands() {
  return kCommands;
}

}  // namespace app
