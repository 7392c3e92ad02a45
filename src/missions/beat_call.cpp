/*
 * Turns a beat's name into a call on a script through its class info, so callers need not know the
 * script's concrete type.
 */
#include "missions/beat_call.h"

#include <fmt/format.h>

#include "platform/runtime/log.h"

bool runBeat(eng::Component& script, std::string_view beat) {
  const eng::ClassInfo& type = script.classInfo();
  const eng::MethodInfo* method = type.findMethod(beat);
  // A method that takes parameters counts as no beat, since the call below passes an empty
  // argument list.
  if (!method || !method->params.empty()) {
    eng::Log::error(
        fmt::format("{} has no beat {} for the mission to reach; declare it in {}::bind "
                    "as an operation without arguments",
                    type.name, beat, type.name),
        &script.gameObject());
    return false;
  }
  method->invoke(&script, {});
  return true;
}
