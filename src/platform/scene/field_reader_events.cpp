// Event-list fields: entries naming a target, an operation and its arguments.
#include <fmt/format.h>

#include "platform/scene/field_reader.h"
#include "platform/scene/json_values.h"
#include "platform/scene/name_suggestions.h"

namespace eng::scene {

namespace {

// Serves only to suggest names in an error message. A name declared in both a class and its base
// appears twice.
std::vector<std::string_view> operationsOf(const ClassInfo& type) {
  std::vector<std::string_view> names;
  for (const ClassInfo* c = &type; c; c = c->base)
    for (const MethodInfo& m : c->methods) names.push_back(m.name);
  return names;
}

std::string parameterList(const MethodInfo& method) {
  std::string text;
  for (const TypeDesc& p : method.params) text += (text.empty() ? "" : ", ") + p.name();
  return text;
}

}  // namespace

// Returns nothing, unlike the other readers: a value that is not an array leaves out.entries as it
// was, and the caller learns of problems through the error list alone.
void FieldReader::readEventList(const json::Value& v, const Site& site, PreparedField& out) {
  if (!v.isArray()) {
    fail(site, v.position(),
         fmt::format("expected an event list (an array of {{\"target\": ..., \"call\": ...}} "
                     "entries), got {}",
                     describe(v)));
    return;
  }
  // Entries never nest, so a list's entries follow one another in the table.
  out.entries.first = static_cast<uint32_t>(tables_.entries.size());
  // A failed entry is left out and reading goes on, so places in the table can differ from those
  // in the file. If the second of three entries is bad, the range holds two, while the error names
  // "[1]".
  for (size_t i = 0; i < v.items().size(); ++i) {
    PreparedEntry entry;
    if (readEntry(v.items()[i], site.at(fmt::format("[{}]", i)), entry))
      tables_.entries.push_back(std::move(entry));
  }
  out.entries.count = static_cast<uint32_t>(tables_.entries.size()) - out.entries.first;
}

// Works in two stages. The first checks the entry's shape and reports every problem with it; the
// second resolves target, operation and arguments, each needing the one before, and stops at the
// first that fails. Only the arguments are again all read.
bool FieldReader::readEntry(const json::Value& v, const Site& site, PreparedEntry& out) {
  if (!v.isObject())
    return fail(site, v.position(),
                fmt::format("expected an entry {{\"target\": \"/Path:Type\", \"call\": "
                            "\"Operation\", \"args\": [...]}}, got {}",
                            describe(v)));
  const json::Value* target = nullptr;
  const json::Value* call = nullptr;
  const json::Value* args = nullptr;
  bool ok = true;
  for (const json::Value::Member& m : v.members()) {
    if (m.key == "target") {
      target = &m.value;
    } else if (m.key == "call") {
      call = &m.value;
    } else if (m.key == "args") {
      args = &m.value;
    } else {
      ok = fail(site, m.keyPosition,
                fmt::format("unknown key '{}' in an event entry; entries take target, call and "
                            "args",
                            m.key));
    }
  }
  // The order of these tests matters: a missing key is caught first, so the later branches can use
  // the pointer.
  if (!target)
    ok = fail(site, v.position(), "the entry has no \"target\"; give \"/Path:Type\" or \"/Path\"");
  else if (!target->isString())
    ok = fail(site, target->position(),
              fmt::format("expected a target path \"/Path:Type\" or \"/Path\", got {}",
                          describe(*target)));
  if (!call)
    ok = fail(site, v.position(), "the entry has no \"call\"; name the operation to call");
  else if (!call->isString())
    ok = fail(site, call->position(),
              fmt::format("expected an operation name, got {}", describe(*call)));
  if (args && !args->isArray())
    ok = fail(site, args->position(),
              fmt::format("expected \"args\" to be an array, got {}", describe(*args)));
  else if (args && args->items().size() > 3)
    ok = fail(site, args->position(),
              fmt::format("an entry binds at most 3 arguments, got {}", args->items().size()));
  // From here on target and call are known to be strings, and args is either absent or an array of
  // at most three items.
  if (!ok) return false;

  // A missing "args" and an empty array mean the same. Errors about the number of arguments point
  // at "args" if it is there and otherwise at "call".
  const std::span<const json::Value> arguments =
      args ? args->items() : std::span<const json::Value>();
  const json::Position argumentsAt = args ? args->position() : call->position();
  const std::string_view text = target->asString();
  out.operation = std::string(call->asString());
  size_t colon = text.find(':');
  out.object = resolveObject(text.substr(0, colon), target->position(), site);
  if (out.object < 0) return false;

  // A path without a type addresses the object itself. out.component is not set on this path and
  // keeps the value it came with.
  if (colon == std::string::npos) {
    if (out.operation != "SetActive")
      return fail(site, call->position(),
                  fmt::format("objects have no operation '{}': only SetActive can be called on "
                              "an object; to call a component, target \"{}:Type\"",
                              out.operation, text));
    // The bool must be written out here; an empty list is not taken to mean the raised value, as
    // it can be for a component's operation.
    if (arguments.size() != 1 || !arguments[0].isBool())
      return fail(site, argumentsAt, "SetActive takes one bool argument, like \"args\": [true]");
    // A single argument also goes through addValues, so both kinds of target store their arguments
    // as a range in the same table.
    std::vector<PreparedValue> argument(1);
    argument[0].plain = arguments[0].asBool();
    out.arguments = addValues(argument);
    return true;
  }

  const ClassInfo* named =
      componentType(std::string_view(text).substr(colon + 1), target->position(), site);
  if (!named) return false;
  out.component = componentOf(out.object, *named);
  if (out.component < 0)
    return fail(site, target->position(),
                fmt::format("object '{}' has no {} component; add one or target another object",
                            tree_.path(out.object), named->name));
  // Operations are looked up on the class of the component that was found, not on the class named
  // in the path. If the component is of a derived class, the operations it adds can be called too.
  const ClassInfo& actual = *componentAt(out.object, out.component).type;
  const MethodInfo* method = actual.findMethod(out.operation);
  if (!method)
    return fail(site, call->position(),
                fmt::format("{} has no operation '{}'{}", actual.name, out.operation,
                            suggestion(out.operation, operationsOf(actual), "its operations are")));
  // Checked apart from the argument count because an operation with four parameters could never be
  // given enough arguments, and the message should say so rather than ask for a fourth.
  size_t params = method->params.size();
  if (params > 3)
    return fail(site, call->position(),
                fmt::format("{}.{} takes {} arguments; an event entry binds at most 3", actual.name,
                            out.operation, params));
  // No arguments to an operation of one parameter passes on the raised value.
  if (arguments.size() != params && !(arguments.empty() && params == 1))
    return fail(site, argumentsAt,
                fmt::format("{}.{} takes {} argument{}{}, the entry gives {}", actual.name,
                            out.operation, params, params == 1 ? "" : "s",
                            params ? " (" + parameterList(*method) + ")" : "", arguments.size()));
  // The counts match by now, except for no arguments to a one-parameter operation, which leaves
  // this empty and yields a range of count 0. Two parameters with no arguments, or none with one
  // argument, were refused above.
  std::vector<PreparedValue> values(arguments.size());
  bool argumentsOk = true;
  for (size_t k = 0; k < arguments.size(); ++k)
    argumentsOk &=
        read(arguments[k], method->params[k], {}, site.at(fmt::format(".args[{}]", k)), values[k]);
  // The arguments are appended only when all were read, so out.arguments does not cover a partly
  // filled list.
  if (argumentsOk) out.arguments = addValues(values);
  return argumentsOk;
}

}  // namespace eng::scene
