#include "app/console/command.h"

#include <fmt/format.h>

#include <cmath>

#include "app/console/console_error.h"
#include "platform/runtime/callback_guard.h"
#include "platform/runtime/reflection.h"
#include "platform/runtime/value_text.h"

namespace app {

namespace {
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
  if (!std::isfinite(static_cast<double>(value))) throw refuse("is not a finite number");
  if (value < range.min || value > range.max) throw refuse("is out of range");
  return value;
}
}  // namespace

int intArgument(const Word& word, const NumberRange& range, std::string_view usage) {
  return numberArgument<int>(word, range, usage, eng::TypeDesc::Kind::Int, "a whole number");
}

float floatArgument(const Word& word, const NumberRange& range, std::string_view usage) {
  return numberArgument<float>(word, range, usage, eng::TypeDesc::Kind::Float, "a number");
}

eng::Value invokeOperation(Session& s, eng::Component& component, const eng::MethodInfo& method,
                           std::span<const eng::Value> args, std::string_view what) {
  const size_t mark = s.log.collect();
  eng::Value result;
  if (eng::guarded(&component, method.name, [&] { result = method.invoke(&component, args); }))
    return result;
  s.log.collect();
  const auto errors = s.log.errorsSince(mark);
  throw ConsoleError(fmt::format("{} failed: {}", what,
                                 errors.empty() ? std::string("see `log`") : errors.back()));
}

}  // namespace app
