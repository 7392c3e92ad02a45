// Values and operations: get, set, call, raise.
#include <fmt/format.h>

#include "app/console/command.h"
#include "app/console/console_error.h"
#include "app/console/target.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"
#include "platform/runtime/value_text.h"

namespace app {

namespace {

using eng::Component;
using eng::GameObject;

// A value is printed in the form its declared type gives it. An event list is refused with a hint,
// and a target that is neither prints the path of its object.
Output get(Session& s, Args args) {
  const Target target = resolveTarget(s.world, args[0].text);
  if (const Place* place = target.place()) return eng::formatValue(place->value, &place->type);
  if (std::holds_alternative<eng::EventList*>(target.node))
    throw ConsoleError(
        fmt::format("'{}' is an event list, which has no value; `raise {}` raises it", target.text,
                    target.text));
  return target.object()->path();
}

// The words after the target are joined into one text, so a value with spaces needs no quotes:
// `set TARGET 1 2 3` reads "1 2 3". A ValueError from reading or from writing is rethrown with the
// target and that text.
Output set(Session& s, Args args) {
  const Target target = resolveTarget(s.world, args[0].text);
  const Place* place = target.place();
  if (!place)
    throw ConsoleError(
        fmt::format("'{}' is not a value that can be set; name a field, like "
                    "{}.health",
                    target.text, target.text));
  const std::string text = joinWords({args.begin(), args.end()}, 1, args.size());
  try {
    place->write(readValue(s, text, place->type));
  } catch (const eng::ValueError& e) {
    throw ConsoleError(fmt::format("cannot set {} to '{}': {}", target.text, text, e.what()));
  }
  return {};
}

// The component whose operation `name` a call on `target` means.
Component* callee(const Target& target, const std::string& name) {
  // A target that is a component, or a field holding a reference to one, settles the choice, and
  // only that component is searched. Otherwise, a null reference included, the components of the
  // target's object are searched.
  Component* component = nullptr;
  if (auto* c = std::get_if<Component*>(&target.node)) component = *c;
  if (const Place* p = target.place(); p && p->value.is<eng::Ref<Component>>())
    component = p->value.as<eng::Ref<Component>>().get();
  if (component) {
    if (!component->classInfo().findMethod(name))
      throw ConsoleError(fmt::format("{} has no operation '{}'{}", component->classInfo().name,
                                     name,
                                     component->classInfo().findField(name)
                                         ? fmt::format("; '{}' is a field: `get` reads it", name)
                                         : ""));
    return component;
  }
  GameObject* object = target.object();
  if (!object)
    throw ConsoleError(
        fmt::format("'{}' is not an object or a component; name the one whose "
                    "operation to call",
                    target.text));
  // Exactly one component may have the operation. With two or more the call is refused rather than
  // given to the first, and the error shows how to name a component, using the first match as its
  // example.
  std::vector<Component*> having;
  std::string names;
  for (const auto& c : object->components()) {
    names += (names.empty() ? "" : ", ") + c->classInfo().name;
    if (c->classInfo().findMethod(name)) having.push_back(c.get());
  }
  if (having.empty())
    throw ConsoleError(fmt::format("no component of {} has an operation '{}' (components: {})",
                                   object->path(), name, names.empty() ? "none" : names));
  if (having.size() > 1)
    throw ConsoleError(
        fmt::format("several components of {} have an operation '{}'; name one, "
                    "like {}:{}.{}",
                    object->path(), name, object->path(), having[0]->classInfo().name, name));
  return having[0];
}

// The last step of the address is the operation and the rest is the target: `call @Door.Open`
// looks up Open on @Door. The steps are tested for empty first because back() needs at least one.
Output call(Session& s, Args args) {
  Address address = parseAddress(args[0].text);
  if (address.steps.empty() || address.steps.back().kind != Step::Kind::Field)
    throw ConsoleError(
        fmt::format("call {}: name the operation after the target, like "
                    "call @Door.Open",
                    args[0].text));
  const std::string name = address.steps.back().name;
  address.steps.pop_back();
  // Shortened along with the steps, so that text and steps describe the same address when it is
  // resolved.
  address.text = std::string(address.prefix(address.steps.size()));
  Component* component = callee(resolveTarget(s.world, address), name);
  const eng::ClassInfo& type = component->classInfo();
  // Safe to dereference because callee returns only a component whose class has this method.
  const eng::MethodInfo& method = *type.findMethod(name);

  // The first word is the target, and the table's minimum of 1 keeps this subtraction from
  // wrapping. The count must match the parameters exactly: three words after `call` give 2
  // arguments, which a method with one parameter refuses.
  const size_t given = args.size() - 1;
  if (given != method.params.size()) {
    std::string params;
    for (const auto& p : method.params) params += (params.empty() ? "" : ", ") + p.name();
    throw ConsoleError(fmt::format("{}.{} takes {} argument{}{}, got {}", type.name, name,
                                   method.params.size(), method.params.size() == 1 ? "" : "s",
                                   params.empty() ? "" : " (" + params + ")", given));
  }
  // Each argument is a single word, unlike the value of set, so one containing spaces must be
  // quoted. Word i + 1 goes with parameter i, and errors count arguments from 1. All are read
  // before the operation is invoked, so a bad one means it is not called.
  std::vector<eng::Value> values;
  for (size_t i = 0; i < given; ++i) {
    try {
      values.push_back(readValue(s, args[i + 1].text, method.params[i]));
    } catch (const eng::ValueError& e) {
      throw ConsoleError(fmt::format("argument {} of {}.{} ('{}'): {}", i + 1, type.name, name,
                                     args[i + 1].text, e.what()));
    }
  }

  const eng::Value result =
      invokeOperation(s, *component, method, values, fmt::format("call {}", args[0].text));
  // An operation without a result returns nothing rather than an empty string, so using it under
  // expect is reported as a command that prints nothing.
  if (method.result.kind == eng::TypeDesc::Kind::None) return {};
  return eng::formatValue(result, &method.result);
}

// Accepts only a target that is itself an event list; get_if yields null for anything else, and
// the error names what was given.
Output raise(Session& s, Args args) {
  const Target target = resolveTarget(s.world, args[0].text);
  auto* list = std::get_if<eng::EventList*>(&target.node);
  if (!list)
    throw ConsoleError(fmt::format(
        "'{}' is not an event list; name one, like raise @Button.onClick", target.text));
  (*list)->raise();
  return {};
}

// The two numbers are the fewest and most words allowed after the name. They are checked before
// the function runs, which is why each one reads args[0] unguarded. set and call have no upper
// limit here: set joins its extra words, and call compares its count with the method's parameters.
constexpr Command kCommands[] = {
    {"get", "", "get TARGET", "prints a value: a field, static member, element or reference", 1, 1,
     get},
    {"set", "", "set TARGET VALUE", "sets a value from its printed form", 2, SIZE_MAX, set},
    {"call", "", "call TARGET.OPERATION [ARGS...]",
     "calls an operation as a scene event would, and prints its result when it has one", 1,
     SIZE_MAX, call},
    {"raise", "", "raise TARGET.EVENTLIST", "raises an event list", 1, 1, raise},
};

}  // namespace

// The array has static storage, so the returned span stays valid for the whole run.
std::span<const Command> fieldCommands() {
  return kCommands;
}

}  // namespace app
