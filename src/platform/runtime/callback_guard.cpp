#include "platform/runtime/callback_guard.h"

#include <fmt/format.h>

#include "platform/runtime/component.h"
#include "platform/runtime/log.h"

namespace eng {

namespace {

using K = TypeDesc::Kind;

// How C++ spells what a field holds, for messages: "Ref to Transform", "array of Ref to
// GameObject".
std::string heldType(const TypeDesc& type) {
  switch (type.kind) {
    case K::ObjectRef:
      return "Ref to GameObject";
    case K::ComponentRef:
      return fmt::format("Ref to {}", type.componentClass()->name);
    case K::Array:
      return "array of " + heldType(*type.element);
    default:
      return type.name();
  }
}

// Names the empty reference `handle` by the reflected field that holds it (of the behaviour, or a
// static one), with the field's type, and says how to fill it.
std::string emptyReference(const Component* behaviour, const void* handle) {
  constexpr std::string_view cause = "is empty: never set, or its target was destroyed";
  if (behaviour) {
    for (const ClassInfo* c = &behaviour->classInfo(); c; c = c->base)
      for (const FieldInfo& f : c->fields) {
        if (!f.holds || !f.holds(behaviour, handle)) continue;
        const std::string held = f.type.kind == K::Array    ? "an element of field"
                                 : f.type.kind == K::Record ? "a reference in field"
                                                            : "field";
        return fmt::format(
            "{} '{}' ({}) {}; set it in the scene data, or check it before use if it may be "
            "empty",
            held, f.name, withArticle(heldType(f.type)), cause);
      }
  }
  for (const ClassInfo* c : Registry::instance().all())
    for (const StaticFieldInfo& s : c->statics)
      if (s.holds(handle))
        return fmt::format("static field '{}.{}' ({}) {}; set it before use", c->name, s.name,
                           withArticle(heldType(s.type)), cause);
  return fmt::format("a reference {}; check it before use", cause);
}

}  // namespace

void reportCallbackFailure(const Component* behaviour, std::string_view operation) noexcept {
  try {
    std::string who = behaviour ? behaviour->classInfo().name : std::string("engine");
    const GameObject* context = behaviour ? &behaviour->gameObject() : nullptr;
    try {
      throw;
    } catch (const MissingReference& e) {
      Log::error(
          fmt::format("{}.{} stopped: {}", who, operation, emptyReference(behaviour, e.handle)),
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
