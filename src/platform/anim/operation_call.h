#pragma once
// Calling a behaviour's reflected operation from animation data (clip events, timeline calls),
// which carry an optional string and an optional number for operations taking one argument.
#include <string>

namespace eng {

class Component;
struct MethodInfo;

// Calls `method` on `target`: without arguments when it takes none; with `stringArg` for a string
// parameter, `floatArg` for a number (rounded for int) and `floatArg != 0` for a bool. Throws
// ValueError for operations taking more or other arguments; call it inside eng::guarded.
void callWithDataArgument(Component& target, const MethodInfo& method, const std::string& stringArg,
                          float floatArg);

}  // namespace eng
