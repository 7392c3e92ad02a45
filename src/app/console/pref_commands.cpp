// The preference store: pref get, set, has, delete, clear.
#include <fmt/format.h>

#include <climits>
#include <cmath>

#include "app/console/command.h"
#include "app/console/console_error.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/value_text.h"

namespace app {

namespace {

constexpr std::string_view kGetUsage = "pref get KEY [int|float|string]";
constexpr std::string_view kSetUsage = "pref set KEY int|float|string VALUE";

constexpr NumberRange kPrefIntRange{INT_MIN, INT_MAX, "a whole number"};
constexpr NumberRange kPrefFloatRange{-1e9, 1e9, "a number"};

enum class PrefType { Int, Float, String };

PrefType prefType(const Word& word, std::string_view usage) {
  if (word.text == "int") return PrefType::Int;
  if (word.text == "float") return PrefType::Float;
  if (word.text == "string") return PrefType::String;
  throw ConsoleError(fmt::format(
      "'{}' is not a preference type: write int, float or string (usage: {})", word.text, usage));
}

std::string read(const eng::PreferenceStore& store, const std::string& key, PrefType type) {
  switch (type) {
    case PrefType::Int:
      return std::to_string(store.getInt(key));
    case PrefType::Float:
      return eng::formatFloat(store.getFloat(key));
    case PrefType::String:
      return store.getString(key);
  }
  return {};
}

// The store reads a key as the default of any type but its own; the one read that differs from
// its default gives the type. A key holding 0 or "" reads the same under every type.
Output get(Session&, Args args) {
  const eng::PreferenceStore& store = eng::Preferences::get();
  const std::string& key = args[0].text;
  if (!store.has(key))
    throw ConsoleError(fmt::format(
        "there is no preference '{}' (the game reads it as 0 or \"\"); `pref has {}` tests for it",
        key, key));
  if (args.size() == 2) return read(store, key, prefType(args[1], kGetUsage));
  if (const std::string s = store.getString(key); !s.empty()) return s;
  if (const int i = store.getInt(key); i != 0) return std::to_string(i);
  if (const float f = store.getFloat(key); f != 0 || std::signbit(f) || std::isnan(f))
    return eng::formatFloat(f);
  throw ConsoleError(
      fmt::format("preference '{}' holds 0 or an empty string, which read alike; "
                  "name the type: pref get {} int|float|string",
                  key, key));
}

Output set(Session&, Args args) {
  eng::PreferenceStore& store = eng::Preferences::get();
  const std::string& key = args[0].text;
  switch (prefType(args[1], kSetUsage)) {
    case PrefType::Int:
      store.setInt(key, intArgument(args[2], kPrefIntRange, kSetUsage));
      break;
    case PrefType::Float:
      store.setFloat(key, floatArgument(args[2], kPrefFloatRange, kSetUsage));
      break;
    case PrefType::String:
      store.setString(key, args[2].text);
      break;
  }
  return {};
}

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

constexpr Command kCommands[] = {
    {"pref", "get", kGetUsage, "prints a preference (name the type when it holds 0 or \"\")", 1, 2,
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
