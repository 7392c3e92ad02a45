/*
 * Turns argument words into checked numbers or reflected values, and runs reflected methods for
 * the console. intArgument and floatArgument share one template that parses first and applies the
 * range afterwards. readValue takes any described type and refuses non-finite numbers with a
 * ValueError, while the number arguments and invokeOperation report failure as a ConsoleError.
 */
#include "app/console/command.h"

#include <fmt/format.h>

#include <cmath>
#include <initializer_list>
#include <type_traits>
#include <variant>

#include "app/console/console_error.h"
#include "app/console/target.h"
#include "platform/runtime/callback_guard.h"
#include "platform/runtime/reflection.h"
#include "platform/runtime/value_text.h"

namespace app {

namespace {
// T must be the type that the parser stores for `kind`, since as<T>() reads it back; the callers
// pair int with Int and float with Float.
template <typename T>
T numberArgument(const Word& word, const NumberRange& range, std::string_view usage,
                 eng::TypeDesc::Kind kind, std::string_view kindName) {
  const auto refuse = [&](std::string_view problem) {
    return ConsoleError(fmt::format("'{}' {}; give {} from {} to {} (usage: {})", word.text,
                                    problem, range.what, range.min, range.max, usage));
  };
  T value{};
  try {
    value = eng::parseValue(word.text, eng::TypeDesc{kind}, nullptr).as<T>();
  } catch (const eng::ValueError&) {
    throw refuse(fmt::format("is not {}", kindName));
  }
  // NaN compares false with both bounds, so the range test alone would let it through.
  if (!std::isfinite(static_cast<double>(value))) throw refuse("is not a finite number");
  // Both ends are allowed: for -1 to 1, the value 1 passes and 1.5 is refused.
  if (value < range.min || value > range.max) throw refuse("is out of range");
  return value;
}

// Every number in the value, through vectors, rotations, colours and arrays.
bool allFinite(const eng::Value& value) {
  return std::visit(
      [](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        const auto finite = [](std::initializer_list<float> numbers) {
          for (float n : numbers)
            if (!std::isfinite(n)) return false;
          return true;
        };
        if constexpr (std::is_same_v<T, float>) {
          return finite({v});
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
          return finite({v.x, v.y});
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
          return finite({v.x, v.y, v.z});
        } else if constexpr (std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat>) {
          return finite({v.x, v.y, v.z, v.w});
        } else if constexpr (std::is_same_v<T, eng::Color>) {
          return finite({v.r, v.g, v.b, v.a});
        } else if constexpr (std::is_same_v<T, eng::Array>) {
          // Elements go back through allFinite, so nested arrays are covered; an empty array
          // passes.
          for (const eng::Value& element : v)
            if (!allFinite(element)) return false;
          return true;
        } else {
          return true;
        }
      },
      value.data);
}
}  // namespace

eng::Value readValue(Session& s, std::string_view text, const eng::TypeDesc& type) {
  // A reference inside a value is resolved as a console target, so it takes the same syntax as a
  // command's TARGET.
  eng::Value value = eng::parseValue(text, type, [&s](std::string_view reference) {
    return referenceTo(resolveTarget(s.world, reference));
  });
  if (!allFinite(value))
    throw eng::ValueError(
        fmt::format("'{}' is not finite; nan and inf are refused, give finite numbers", text));
  return value;
}

int intArgument(const Word& word, const NumberRange& range, std::string_view usage) {
  return numberArgument<int>(word, range, usage, eng::TypeDesc::Kind::Int, "a whole number");
}

float floatArgument(const Word& word, const NumberRange& range, std::string_view usage) {
  return numberArgument<float>(word, range, usage, eng::TypeDesc::Kind::Float, "a number");
}

eng::Value invokeOperation(Session& s, eng::Component& component, const eng::MethodInfo& method,
                           std::span<const eng::Value> args, std::string_view what) {
  // The mark is taken before the call, so that errorsSince leaves out errors logged earlier.
  const size_t mark = s.log.collect();
  eng::Value result;
  if (eng::guarded(&component, method.name, [&] { result = method.invoke(&component, args); }))
    return result;
  // Collected again before the errors are read, to take in what the call logged. The last error is
  // quoted as the cause; with none, the message points to `log`.
  s.log.collect();
  const auto errors = s.log.errorsSince(mark);
  throw ConsoleError(fmt::format("{} failed: {}", what,
                                 errors.empty() ? std::string("see `log`") : errors.back()));
}

}  // namespace app
