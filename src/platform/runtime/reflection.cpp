/*
 * Answers look-ups in the class descriptions that bind fills in, and words the type names and
 * complaints used when a value does not fit. Classes come in through Registry::add, which checks a
 * declaration against those already registered and then keeps a pointer to it. Look-ups by name or
 * member walk from a class along its base pointers and give null at the end of the chain. Some
 * detail functions need the full Component type, which reflection.h merely forward-declares.
 */
#include "platform/runtime/reflection.h"

#include <fmt/format.h>

#include "platform/runtime/component.h"
#include "platform/runtime/declaration_check.h"
#include "platform/runtime/value_text.h"

namespace eng {

// Element types recurse, so a nested array reads "array of array of float". Kind::Enum needs
// enumNames set, Kind::Array needs element and Kind::ComponentRef needs componentClass, since they
// are used here.
std::string TypeDesc::name() const {
  switch (kind) {
    case Kind::None:
      return "nothing";
    case Kind::Bool:
      return "bool";
    case Kind::Int:
      return "int";
    case Kind::Float:
      return "float";
    case Kind::String:
      return "string";
    case Kind::Enum: {
      std::string names;
      // Hinged and Sliding give "enum (Hinged|Sliding)".
      for (const std::string& n : *enumNames) names += (names.empty() ? "" : "|") + n;
      return fmt::format("enum ({})", names);
    }
    case Kind::Vec2:
      return "vector of 2 floats";
    case Kind::Vec3:
      return "vector of 3 floats";
    case Kind::Vec4:
      return "vector of 4 floats";
    case Kind::Quat:
      return "rotation";
    case Kind::Color:
      return "colour";
    case Kind::ObjectRef:
      return "object reference";
    case Kind::ComponentRef:
      return fmt::format("{} reference", componentClass()->name);
    case Kind::Template:
      return "template name";
    case Kind::Array:
      return fmt::format("array of {}", element->name());
    case Kind::Record:
      return "record";
    case Kind::EventList:
      return "event list";
  }
  return "?";
}

std::string withArticle(const std::string& noun) {
  // Decides by the first letter, in lower case: "int" becomes "an int", "float" becomes "a float".
  const bool vowel =
      !noun.empty() && std::string_view("aeiou").find(noun[0]) != std::string_view::npos;
  return (vowel ? "an " : "a ") + noun;
}

// With duplicate names the first field wins. The pointer leads into this record.
const Value* Record::find(std::string_view name) const {
  for (const RecordField& f : fields)
    if (f.name == name) return &f.value;
  return nullptr;
}
Value* Record::find(std::string_view name) {
  for (RecordField& f : fields)
    if (f.name == name) return &f.value;
  return nullptr;
}

// The class's own fields come before its bases', so a field here hides a base field of the same
// name. The pointer leads into the fields vector and may dangle once more fields are added.
const FieldInfo* ClassInfo::findField(std::string_view n) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const FieldInfo& f : c->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* ClassInfo::findMethod(std::string_view n) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const MethodInfo& m : c->methods)
      if (m.name == n) return &m;
  return nullptr;
}

// Matches on the member function itself, so the name it was declared under plays no part.
const MethodInfo* ClassInfo::findMethod(const MemberPointer& member) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const MethodInfo& m : c->methods)
      if (m.declaredWith(member)) return &m;
  return nullptr;
}

const StaticFieldInfo* ClassInfo::findStatic(std::string_view n) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const StaticFieldInfo& s : c->statics)
      if (s.name == n) return &s;
  return nullptr;
}

// Compares addresses, not names, so a class must keep a single ClassInfo. A class also counts as
// its own kind.
bool ClassInfo::isA(const ClassInfo& other) const {
  for (const ClassInfo* c = this; c; c = c->base)
    if (c == &other) return true;
  return false;
}

// Both tests are negated so that NaN, which fails such comparisons, is refused too. With a range
// of 0 to 180, 180 passes and 181 is reported.
std::string FieldInfo::boundsProblem(double number) const {
  if (positive && !(number > 0))
    return fmt::format("must be above 0, got {}; give a positive number", number);
  if (range && !(number >= range->min && number <= range->max))
    return fmt::format("must be from {} to {}, got {}; give a number in that range", range->min,
                       range->max, number);
  return {};
}

// Arrays are checked element by element, nested ones included, and the first problem is returned.
// Values that are not numbers or arrays pass.
std::string FieldInfo::boundsProblem(const Value& value) const {
  if (value.is<int>()) return boundsProblem(value.as<int>());
  if (value.is<float>()) return boundsProblem(value.as<float>());
  if (value.is<Array>())
    for (const Value& element : value.as<Array>())
      if (std::string problem = boundsProblem(element); !problem.empty()) return problem;
  return {};
}

// Created on first use, because classes register during static initialisation, whose order across
// source files is not fixed.
Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

// The check runs before the class joins classes_, so it is not compared with itself. A class with
// mistakes is still added. The pointer is stored, so info must stay alive as long as look-ups are
// made.
void Registry::add(ClassInfo* info) {
  for (std::string& error : detail::declarationErrorsOf(*info, classes_))
    errors_.push_back(std::move(error));
  classes_.push_back(info);
}

const ClassInfo* Registry::find(std::string_view name) const {
  for (const ClassInfo* c : classes_)
    if (c->name == name) return c;
  return nullptr;
}

namespace detail {

// Cuts after the last "::", so "game::Door" gives "Door"; a name without one is kept whole.
std::string unqualified(std::string_view name) {
  size_t colon = name.rfind("::");
  return std::string(colon == std::string_view::npos ? name : name.substr(colon + 2));
}

std::vector<std::string> enumeratorNames(std::string_view list) {
  std::vector<std::string> names;
  while (!list.empty()) {
    size_t comma = list.find(',');
    std::string_view name = list.substr(0, comma);
    size_t first = name.find_first_not_of(" \t\n");
    // Blank pieces are skipped, so a trailing comma adds no name. " Sliding" is trimmed to
    // "Sliding".
    if (first != std::string_view::npos)
      names.emplace_back(name.substr(first, name.find_last_not_of(" \t\n") - first + 1));
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return names;
}

void throwMismatch(const TypeDesc& expected, const Value& got) {
  throw ValueError(fmt::format("expected {}, got {}", expected.name(), describeValue(got)));
}

Component* componentOn(GameObject* object, const ClassInfo& type) {
  return object->getComponent(type);
}
const ClassInfo& classOfComponent(const Component& c) {
  return c.classInfo();
}
const std::string& objectPath(const GameObject* object) {
  return object->path();
}
void startRoutineOn(Component& owner, Routine routine) {
  owner.startSequence(std::move(routine));
}

}  // namespace detail
}  // namespace eng
