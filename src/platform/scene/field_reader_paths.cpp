// Finding the objects and components that reference paths name.
#include <fmt/format.h>

#include "platform/scene/field_reader.h"
#include "platform/scene/name_suggestions.h"

namespace eng::scene {

namespace {

// The views point at the names held by the registry's ClassInfo entries, so nothing is copied and
// the list is good only while those entries live.
std::vector<std::string_view> classNames() {
  std::vector<std::string_view> names;
  for (const ClassInfo* c : Registry::instance().all()) names.push_back(c->name);
  return names;
}

}  // namespace

// Returns the tree index of the one object at `path`, or -1 after reporting through fail().
// Callers have to test for -1 before they pass the result on to componentOf() or componentAt().
int FieldReader::resolveObject(std::string_view path, json::Position position, const Site& site) {
  if (path.empty() || path.front() != '/') {
    fail(site, position,
         fmt::format("expected a path from the root like \"/Root/Child\", got \"{}\"", path));
    return -1;
  }
  SceneTree::Match match = tree_.find(path);
  if (match.count == 0) {
    fail(site, position,
         fmt::format("no object at path '{}'{}", path, tree_.missingPathHint(path)));
    return -1;
  }
  // An ambiguous path is refused too, so `match.object` is used only when the count is exactly 1.
  if (match.count > 1) {
    fail(site, position,
         fmt::format("path '{}' matches {} objects; give them distinct names so the reference "
                     "is clear",
                     path, match.count));
    return -1;
  }
  return match.object;
}

// Picks the first component, in table order, whose type is `type` or derives from it. Entries with
// a null type are skipped. A miss returns -1 and reports nothing, which leaves the message to the
// caller.
int FieldReader::componentOf(int object, const ClassInfo& type) const {
  const std::span<const ComponentDesc> components = tables_.componentsOf(tree_.object(object));
  for (size_t i = 0; i < components.size(); ++i)
    if (components[i].type && components[i].type->isA(type)) return static_cast<int>(i);
  return -1;
}

// `index` is not range-checked: a -1 from componentOf() must be caught before it gets here.
const ComponentDesc& FieldReader::componentAt(int object, int index) const {
  return tables_.componentsOf(tree_.object(object))[index];
}

// The suggestion list is built only after the lookup has failed, so a known name costs one find().
const ClassInfo* FieldReader::componentType(std::string_view name, json::Position position,
                                            const Site& site) {
  if (const ClassInfo* type = Registry::instance().find(name)) return type;
  fail(site, position,
       fmt::format("there is no component type '{}'{}", name,
                   suggestion(name, classNames(), "the types are")));
  return nullptr;
}

}  // namespace eng::scene
