#include "app/console/command.h"

#include <fmt/format.h>

#include "app/console/console_error.h"
#include "platform/runtime/callback_guard.h"
#include "platform/runtime/reflection.h"
#include "platform/runtime/value_text.h"

namespace app {

namespace {
template <typename T>
T numberArgument(const Word& word, std::string_view usage, eng::TypeDesc::Kind kind,
                 std::string_view what) {
  try {
    return eng::parseValue(word.text, eng::TypeDesc{kind}, nullptr).as<T>();
  } catch (const eng::ValueError&) {
    throw ConsoleError(fmt::format("'{}' is not {} (usage: {})", word.text, what, usage));
  }
}
}  // namespace

int intArgument(const Word& word, std::string_view usage) {
  return numberArgument<int>(word, usage, eng::TypeDesc::Kind::Int, "a whole number");
}

float floatArgument(const Word& word, std::string_view usage) {
  return numberArgument<float>(word, usage, eng::TypeDesc::Kind::Float, "a number");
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
