#include "platform/runtime/callback_guard.h"

#include <fmt/format.h>

#include "platform/runtime/component.h"
#include "platform/runtime/log.h"

namespace eng {

namespace {

// Names the reflected field (of the behaviour, or a static one) that holds `handle`.
std::string fieldHolding(const Component* behaviour, const void* handle) {
  if (behaviour) {
    for (const ClassInfo* c = &behaviour->classInfo(); c; c = c->base)
      for (const FieldInfo& f : c->fields)
        if (f.holds && f.holds(behaviour, handle)) return fmt::format("field '{}'", f.name);
  }
  for (const ClassInfo* c : Registry::instance().all())
    for (const StaticFieldInfo& s : c->statics)
      if (s.holds(handle)) return fmt::format("static field '{}.{}'", c->name, s.name);
  return "a reference";
}

}  // namespace

void reportCallbackFailure(const Component* behaviour, std::string_view operation) noexcept {
  try {
    std::string who = behaviour ? behaviour->classInfo().name : std::string("engine");
    const GameObject* context = behaviour ? &behaviour->gameObject() : nullptr;
    try {
      throw;
    } catch (const MissingReference& e) {
      Log::error(fmt::format("{}.{} stopped: {} is empty (never set, or its target was destroyed)",
                             who, operation, fieldHolding(behaviour, e.handle)),
                 context);
    } catch (const std::exception& e) {
      Log::error(fmt::format("{}.{} stopped: {}", who, operation, e.what()), context);
    } catch (...) {
      Log::error(fmt::format("{}.{} stopped: unknown failure", who, operation), context);
    }
  } catch (...) {
    // Logging itself failed (out of memory); nothing more can be said.
  }
}

}  // namespace eng
