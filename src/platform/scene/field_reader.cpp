/*
 * Turns the JSON members of a component entry into typed, prepared values in the shared
 * SceneTables, guided by the reflected field types. readComponent matches each key to a field and
 * hands the value to read, which switches on the type's kind and recurses through readArray and
 * readRecord for nested values. Each failure goes through fail, which records where it happened
 * and returns false, so a parent can drop its own value while its siblings are still read. Values
 * without object or component references are kept whole, while the others are appended to
 * tables_.values as ranges. Once the members are read, reportMissingRequired looks for required
 * references that were left out.
 */
#include "platform/scene/field_reader.h"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <iterator>

#include "platform/scene/json_values.h"
#include "platform/scene/name_suggestions.h"

namespace eng::scene {

namespace {

using K = TypeDesc::Kind;

// The kinds for which leaving the field out can be an error. An event list is not among them, so
// one that is left out is not reported.
bool isReference(K kind) {
  return kind == K::ObjectRef || kind == K::ComponentRef || kind == K::Template;
}

// How to fill in a reference of `type`, for messages about empty ones.
std::string requiredMessage(const TypeDesc& type) {
  std::string example = type.kind == K::Template ? "a template name from scenes/templates"
                        : type.kind == K::ObjectRef
                            ? "a path like \"/Root/Child\""
                            : "a path like \"/Root/Child\" or \"/Root/Child:Type\"";
  return fmt::format(
      "this {} is required but not set; give {}, or declare the field .optional() if it may "
      "stay empty",
      type.name(), example);
}

// The required reference that `field` left at its default lacks: the field itself, or one inside
// it when it is a record ("spawn" appended to `path` as ".spawn"). Arrays may stay empty.
const FieldInfo* requiredLeaf(const FieldInfo& field, std::string& path) {
  // A reference is its own leaf. Other non-record kinds, arrays among them, have nothing to demand
  // and end the search at the next line, so only directly nested records are descended into.
  if (isReference(field.type.kind)) return field.optional ? nullptr : &field;
  if (field.type.kind != K::Record) return nullptr;
  for (const FieldInfo& inner : field.type.record->fields) {
    std::string innerPath;
    // The first leaf found ends the search, so a left-out record yields one message even if it
    // lacks several references. For a field "wave" whose record holds a required "spawn", `path`
    // becomes ".spawn", and the caller puts "wave" in front.
    if (const FieldInfo* leaf = requiredLeaf(inner, innerPath)) {
      path += "." + inner.name + innerPath;
      return leaf;
    }
  }
  return nullptr;
}

// Every field of a class and its bases, a derived field hiding a base one of the same name.
std::vector<const FieldInfo*> fieldsOf(const ClassInfo& type) {
  // A field is kept only if looking its name up from the most derived class leads back to that
  // very field, which drops the hidden ones. The order is the class's own fields first, then those
  // of each base in turn.
  std::vector<const FieldInfo*> fields;
  for (const ClassInfo* c = &type; c; c = c->base)
    for (const FieldInfo& f : c->fields)
      if (type.findField(f.name) == &f) fields.push_back(&f);
  return fields;
}

// The views point into the FieldInfo names, so the result must not outlive the reflected types.
std::vector<std::string_view> namesOf(const std::vector<const FieldInfo*>& fields) {
  std::vector<std::string_view> names;
  for (const FieldInfo* f : fields) names.push_back(f->name);
  return names;
}

// True when no item holds a reference, so that they can be kept as one plain value.
bool allPlain(const std::vector<PreparedValue>& items) {
  // Template references count as plain, since readReference stores them as a name. A nested array
  // or record that holds an object or component reference has its own kind and so makes its parent
  // non-plain too. An empty list is plain.
  for (const PreparedValue& item : items)
    if (item.kind != PreparedValue::Kind::Plain) return false;
  return true;
}

}  // namespace

// The tree, the tables and the error list are held by reference and must outlive the reader.
FieldReader::FieldReader(const SceneTree& tree, SceneTables& tables, TemplateExists templateExists,
                         std::vector<SceneError>& errors)
    : tree_(tree), tables_(tables), templateExists_(std::move(templateExists)), errors_(errors) {}

// The values must be complete before they come here: nested arrays and records append their own
// ranges while they are read, and the parent's items follow in one unbroken run. For [[a], [b]]
// with object references in an empty table, the inner ranges are {0, 1} and {1, 1} and the outer
// one is {2, 2}. The passed vector is left with moved-from items.
TableRange FieldReader::addValues(std::vector<PreparedValue>& values) {
  TableRange range{static_cast<uint32_t>(tables_.values.size()),
                   static_cast<uint32_t>(values.size())};
  std::move(values.begin(), values.end(), std::back_inserter(tables_.values));
  return range;
}

// Works on a copy, so siblings all extend the same parent site. The suffix brings its own
// separator: "waves" with "[2]" and then ".spawn" gives "waves[2].spawn".
FieldReader::Site FieldReader::Site::at(std::string_view suffix) const {
  Site inner = *this;
  inner.field += suffix;
  return inner;
}

// The result is always false so that callers can report and give up in one return statement. The
// site's views are copied into strings because the error outlives the text they point into.
bool FieldReader::fail(const Site& site, json::Position position, std::string message) {
  errors_.push_back(SceneError{std::string(site.file), position.line, position.column,
                               std::string(site.objectPath), std::string(site.component),
                               site.field, std::move(message)});
  return false;
}

bool FieldReader::mismatch(const json::Value& v, const TypeDesc& type, const Site& site) {
  return fail(site, v.position(), fmt::format("expected {}, got {}", type.name(), describe(v)));
}

void FieldReader::readComponent(const json::Value& entry, int componentIndex, std::string_view file,
                                std::string_view objectPath) {
  // This reference is used until the end of the method, so nothing called in between may grow
  // tables_.components.
  ComponentDesc& component = tables_.components[componentIndex];
  // The component's fields form one run starting here. Nested reads append to the values and
  // entries tables rather than to this one, so the run is not interrupted and its count is a
  // simple difference at the end.
  component.fields.first = static_cast<uint32_t>(tables_.fields.size());
  const ClassInfo& type = *component.type;
  const Site site{file, objectPath, type.name, {}};
  const std::vector<const FieldInfo*> fields = fieldsOf(type);
  std::vector<std::string_view> given;
  for (const json::Value::Member& m : entry.members()) {
    if (m.key == "type" || m.key == "enabled") continue;
    const Site fieldSite = site.at(m.key);
    const FieldInfo* f = type.findField(m.key);
    if (!f) {
      // An unknown key is not added to `given`. Misspelling a required reference, "spwan" for
      // "spawn", therefore gives two errors: the unknown key here and the missing field after the
      // loop.
      fail(fieldSite, m.keyPosition,
           fields.empty() ? fmt::format("{} has no fields to set; remove '{}'", type.name, m.key)
                          : fmt::format("{} has no field '{}'{}", type.name, m.key,
                                        suggestion(m.key, namesOf(fields), "its fields are")));
      continue;
    }
    // Noted before the value is read, so a field with a bad value is reported for that value only
    // and not as missing as well.
    given.push_back(f->name);
    PreparedField prepared;
    prepared.info = f;
    // Event lists are handled here because read refuses them. The field is appended even when some
    // of its entries failed; those are left out of its range and appear in the error list.
    if (f->type.kind == K::EventList) {
      readEventList(m.value, fieldSite, prepared);
    } else if (!read(m.value, f->type, {f->optional, f}, fieldSite, prepared.value)) {
      continue;
    }
    tables_.fields.push_back(std::move(prepared));
  }
  component.fields.count = static_cast<uint32_t>(tables_.fields.size()) - component.fields.first;
  // A field that is absent has no position of its own, so the error points at the component entry.
  reportMissingRequired(fields, given, entry.position(), site);
}

void FieldReader::reportMissingRequired(const std::vector<const FieldInfo*>& fields,
                                        const std::vector<std::string_view>& given,
                                        json::Position position, const Site& site) {
  for (const FieldInfo* f : fields) {
    if (std::find(given.begin(), given.end(), f->name) != given.end()) continue;
    std::string path;
    // The dot is needed only inside a record, where the site already names a field: "waves[2]"
    // with "spawn" gives "waves[2].spawn". Directly in a component the site's field is empty and
    // the name stands alone.
    if (const FieldInfo* leaf = requiredLeaf(*f, path))
      fail(site.at((site.field.empty() ? "" : ".") + f->name + path), position,
           requiredMessage(leaf->type));
  }
}

// Returns false exactly when an error was reported, and then `out` must not be used. Plain kinds
// set only out.plain and leave out.kind alone, so callers pass a fresh PreparedValue. The vector,
// rotation and color cases collect their message in `error`, which is reported once at the end.
bool FieldReader::read(const json::Value& v, const TypeDesc& type, Constraints constraints,
                       const Site& site, PreparedValue& out) {
  std::string error;
  switch (type.kind) {
    case K::Bool:
      if (!v.isBool()) return mismatch(v, type, site);
      out.plain = v.asBool();
      return true;
    case K::Int:
    case K::Float:
      return readNumber(v, type, constraints, site, out);
    case K::String:
      if (!v.isString()) return mismatch(v, type, site);
      out.plain = std::string(v.asString());
      return true;
    case K::Enum:
      return readEnum(v, type, site, out);
    case K::Vec2: {
      glm::vec2 vec;
      // The components are written through a pointer to the first one, which relies on glm storing
      // them next to each other. An empty string from readFloats means success.
      if ((error = readFloats(v, 2, &vec.x)).empty()) out.plain = vec;
      break;
    }
    case K::Vec3: {
      glm::vec3 vec;
      if ((error = readFloats(v, 3, &vec.x)).empty()) out.plain = vec;
      break;
    }
    case K::Vec4: {
      glm::vec4 vec;
      if ((error = readFloats(v, 4, &vec.x)).empty()) out.plain = vec;
      break;
    }
    case K::Quat: {
      glm::quat q;
      if ((error = readRotation(v, q)).empty()) out.plain = q;
      break;
    }
    case K::Color: {
      Color c;
      if ((error = readColor(v, c)).empty()) out.plain = c;
      break;
    }
    case K::ObjectRef:
    case K::ComponentRef:
    case K::Template:
      return readReference(v, type, constraints, site, out);
    // Elements get the constraints of the field that declares the array, so a range on a number
    // array applies to each number and an optional reference array accepts null elements. A record
    // ignores them and uses those of its own fields.
    case K::Array:
      return readArray(v, type, constraints, site, out);
    case K::Record:
      return readRecord(v, type, site, out);
    case K::EventList:
      return fail(site, v.position(),
                  "event lists can only be fields of a component, not parts of arrays or records");
    case K::None:
      return fail(site, v.position(), "this field cannot be set from a scene file");
  }
  return error.empty() || fail(site, v.position(), std::move(error));
}

bool FieldReader::readNumber(const json::Value& v, const TypeDesc& type, Constraints constraints,
                             const Site& site, PreparedValue& out) {
  if (!v.isNumber()) return mismatch(v, type, site);
  double number = v.asNumber();
  if (type.kind == K::Int) {
    if (!v.isInteger()) {
      // A whole value such as 3.0 that does not count as an integer gets a message about how it is
      // written; 3.5 gets the ordinary type mismatch.
      if (number == std::floor(number))
        return fail(site, v.position(),
                    fmt::format("expected int, got number {} written with a fraction or an "
                                "exponent; write it as a whole number",
                                number));
      return mismatch(v, type, site);
    }
    // Checked on the wide integer before the cast, which would otherwise change the value:
    // 3000000000 is above INT_MAX (2147483647) and is refused.
    if (v.asInteger() < INT_MIN || v.asInteger() > INT_MAX)
      return fail(site, v.position(),
                  fmt::format("{} is outside the range of an int", v.asInteger()));
    out.plain = static_cast<int>(v.asInteger());
  } else {
    // A finite double can still be too large for a float: 1e39 becomes infinity here and is
    // reported with its original value.
    float f = static_cast<float>(number);
    if (!std::isfinite(f))
      return fail(site, v.position(), fmt::format("{} is outside the range of a float", number));
    out.plain = f;
  }
  // The bounds are compared with the double as read, not with the converted value. Event arguments
  // come without a declaring field, so `numbers` is null and only the type's own range applies to
  // them.
  if (constraints.numbers)
    if (std::string problem = constraints.numbers->boundsProblem(number); !problem.empty())
      return fail(site, v.position(), std::move(problem));
  return true;
}

// Names and indices both end up as an int index into enumNames. With the names Idle and Run, "Run"
// and 1 both store 1, while 2 is refused because the indices go from 0 to 1. Names must match
// exactly, including case.
bool FieldReader::readEnum(const json::Value& v, const TypeDesc& type, const Site& site,
                           PreparedValue& out) {
  const std::vector<std::string>& names = *type.enumNames;
  if (v.isString()) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == v.asString()) {
        out.plain = static_cast<int>(i);
        return true;
      }
    std::vector<std::string_view> candidates(names.begin(), names.end());
    std::string close = closestName(v.asString(), candidates);
    return fail(
        site, v.position(),
        fmt::format("expected one of {}, got \"{}\"{}", listNames(candidates, SIZE_MAX),
                    v.asString(), close.empty() ? "" : fmt::format("; did you mean '{}'?", close)));
  }
  if (v.isInteger()) {
    if (v.asInteger() >= 0 && v.asInteger() < static_cast<int64_t>(names.size())) {
      out.plain = static_cast<int>(v.asInteger());
      return true;
    }
    return fail(site, v.position(),
                fmt::format("{} is not a valid index of {}: indices go from 0 to {}", v.asInteger(),
                            type.name(), names.size() - 1));
  }
  return mismatch(v, type, site);
}

bool FieldReader::readReference(const json::Value& v, const TypeDesc& type, Constraints constraints,
                                const Site& site, PreparedValue& out) {
  // An explicit null needs the same permission as leaving the field out. It is stored as an empty
  // Value, which keeps the kind plain.
  if (v.isNull()) {
    if (!constraints.optional) return fail(site, v.position(), requiredMessage(type));
    out.plain = Value();
    return true;
  }
  if (!v.isString()) return mismatch(v, type, site);
  const std::string_view text = v.asString();
  // Only the existence of the template is checked; the value stays its name and is not resolved
  // against the scene tree.
  if (type.kind == K::Template) {
    if (!templateExists_(text))
      return fail(site, v.position(),
                  fmt::format("there is no template '{}': no file templates/{}.json in the "
                              "scenes directory",
                              text, text));
    out.plain = std::string(text);
    return true;
  }
  // The first colon ends the path: "/Root/Door:Hinge" splits into "/Root/Door" and "Hinge".
  // Without a colon, substr gets npos and the path is the whole text.
  size_t colon = text.find(':');
  std::string_view path = text.substr(0, colon);
  if (type.kind == K::ObjectRef && colon != std::string::npos)
    return fail(site, v.position(),
                fmt::format("an object reference is a path without a component type; write "
                            "\"{}\"",
                            path));
  int object = resolveObject(path, v.position(), site);
  if (object < 0) return false;
  if (type.kind == K::ObjectRef) {
    out.kind = PreparedValue::Kind::Object;
    out.object = object;
    return true;
  }
  const ClassInfo& wanted = *type.componentClass();
  // Without a suffix the field's own class is looked for on the object. A suffix replaces it with
  // a class that must be the same or derived from it, which lets the author pick a particular
  // component.
  const ClassInfo* target = &wanted;
  if (colon != std::string::npos) {
    target = componentType(std::string_view(text).substr(colon + 1), v.position(), site);
    if (!target) return false;
    if (!target->isA(wanted))
      return fail(site, v.position(),
                  fmt::format("{} is not a {}; the field needs a {} component", target->name,
                              wanted.name, wanted.name));
  }
  int component = componentOf(object, *target);
  if (component < 0)
    return fail(site, v.position(),
                fmt::format("object '{}' has no {} component; add one or point at an object "
                            "that has it",
                            path, target->name));
  // The reference is stored as indices into the scene tree rather than as a pointer. The component
  // index has meaning only together with its object.
  out.kind = PreparedValue::Kind::Component;
  out.object = object;
  out.component = component;
  return true;
}

bool FieldReader::readArray(const json::Value& v, const TypeDesc& type, Constraints constraints,
                            const Site& site, PreparedValue& out) {
  if (!v.isArray()) return mismatch(v, type, site);
  const std::span<const json::Value> items = v.items();
  std::vector<PreparedValue> elements(items.size());
  bool ok = true;
  // The &= does not short-circuit, so a bad element does not hide problems in later ones. The site
  // suffix carries the element's index.
  for (size_t i = 0; i < items.size(); ++i)
    ok &= read(items[i], *type.element, constraints, site.at(fmt::format("[{}]", i)), elements[i]);
  if (!ok) return false;
  // An empty array is plain as well, so it becomes an empty Array value rather than an empty
  // range.
  if (allPlain(elements)) {
    Array array;
    array.reserve(elements.size());
    for (PreparedValue& e : elements) array.push_back(std::move(e.plain));
    out.plain = std::move(array);
  } else {
    out.kind = PreparedValue::Kind::Array;
    out.items = addValues(elements);
  }
  return true;
}

// Only the members that are present are stored, in the order they are written. Fields left out are
// simply absent from the result, unless they are required references, which make the whole record
// fail.
bool FieldReader::readRecord(const json::Value& v, const TypeDesc& type, const Site& site,
                             PreparedValue& out) {
  if (!v.isObject()) return mismatch(v, type, site);
  std::vector<const FieldInfo*> fields;
  for (const FieldInfo& f : type.record->fields) fields.push_back(&f);
  std::vector<std::string_view> given;
  std::vector<PreparedValue> values;
  bool ok = true;
  for (const json::Value::Member& m : v.members()) {
    const Site fieldSite = site.at(fmt::format(".{}", m.key));
    auto f = std::find_if(fields.begin(), fields.end(),
                          [&](const FieldInfo* candidate) { return candidate->name == m.key; });
    if (f == fields.end()) {
      ok = fail(fieldSite, m.keyPosition,
                fmt::format("the record has no field '{}'{}", m.key,
                            suggestion(m.key, namesOf(fields), "its fields are")));
      continue;
    }
    given.push_back((*f)->name);
    PreparedValue value;
    if (!read(m.value, (*f)->type, {(*f)->optional, *f}, fieldSite, value)) {
      ok = false;
      continue;
    }
    // Points at the name inside the reflected field, so the type information must outlive the
    // tables. It is what tells the values of a record apart once they lie in a range.
    value.name = &(*f)->name;
    values.push_back(std::move(value));
  }
  // reportMissingRequired returns nothing, so growth of the error list is the sign that it found
  // something. It runs even after a bad member, so that one pass reports both kinds of problem.
  size_t before = errors_.size();
  reportMissingRequired(fields, given, v.position(), site);
  if (!ok || errors_.size() != before) return false;
  if (allPlain(values)) {
    Record record;
    record.fields.reserve(values.size());
    for (PreparedValue& value : values)
      record.fields.push_back({*value.name, std::move(value.plain)});
    out.plain = std::move(record);
  } else {
    out.kind = PreparedValue::Kind::Record;
    out.items = addValues(values);
  }
  return true;
}

}  // namespace eng::scene
