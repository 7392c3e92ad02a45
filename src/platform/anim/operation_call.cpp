/*
 * Picks the event or call data that fits the operation's single parameter, by the parameter's
 * kind, and invokes the operation through reflection.
 */
#include "platform/anim/operation_call.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/runtime/component.h"

namespace eng {

void callWithDataArgument(Component& target, const MethodInfo& method, const std::string& stringArg,
                          float floatArg) {
  if (method.params.empty()) {
    method.invoke(&target, {});
    return;
  }
  Value argument;
  if (method.params.size() == 1) {
    switch (method.params[0].kind) {
      case TypeDesc::Kind::String:
        argument = stringArg;
        break;
      case TypeDesc::Kind::Float:
        argument = floatArg;
        break;
      case TypeDesc::Kind::Int:
        // lround takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        argument = static_cast<int>(std::lround(floatArg));
        break;
      case TypeDesc::Kind::Bool:
        argument = floatArg != 0;
        break;
      default:
        break;
    }
  }
  // Still empty when there are several parameters or one of another kind; params[0] exists because
  // the empty list returned above.
  if (argument.empty())
    throw ValueError(fmt::format(
        "{} takes {} argument(s) starting with a {}; animation data can pass only one string, "
        "number or bool (stringArg, floatArg)",
        method.name, method.params.size(), method.params[0].name()));
  method.invoke(&target, std::span<const Value>(&argument, 1));
}

}  // namespace eng
