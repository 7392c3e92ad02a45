#pragma once
// The prepared form of a scene or template: every object, component and field value checked and
// converted, with references pointing at objects by their index in the description. Building
// only creates objects and hands the values over; nothing is looked up by name any more.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <span>
#include <string>
#include <vector>

#include "platform/runtime/reflection.h"
#include "platform/scene/file_stamp.h"
#include "platform/scene/scene_library.h"

namespace eng::scene {

// `count` entries of one of a SceneDesc's tables, from `first` on.
struct TableRange {
  uint32_t first = 0;
  uint32_t count = 0;
};

// A field or argument value ready to be set. Values without references are kept whole in
// `plain`; references become the built objects and components when the scene is built.
struct PreparedValue {
  enum class Kind : uint8_t { Plain, Object, Component, Array, Record };
  Kind kind = Kind::Plain;
  int object = -1;                    // Object, Component: index in SceneDesc::objects
  int component = -1;                 // Component: index among that object's components
  TableRange items;                   // Array elements, Record field values: SceneDesc::values
  const std::string* name = nullptr;  // a Record field value: the reflected field's name
  Value plain;                        // Plain (an empty Value is a null reference)
};

// A persistent event-list entry; `component` is -1 for an object operation (SetActive).
struct PreparedEntry {
  int object = -1;
  int component = -1;
  std::string operation;
  TableRange arguments;  // SceneDesc::values
};

struct PreparedField {
  const FieldInfo* info = nullptr;
  PreparedValue value;  // every kind but event lists
  TableRange entries;   // event lists: SceneDesc::entries
};

struct ComponentDesc {
  const ClassInfo* type = nullptr;  // nullptr when the type name was not valid
  bool enabled = true;
  TableRange fields;  // SceneDesc::fields, in file order
};

struct ObjectDesc {
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  bool keepAcrossLoads = false;
  int parent = -1;        // index of the parent, which always comes earlier; -1 for a root
  TableRange components;  // SceneDesc::components
};

// Components, fields, entries and values of every object, each kind in one table that ranges
// point into: a large scene is a few long arrays, walked in order when it is built and freed at
// once, not a nest of small vectors spread over the heap.
struct SceneTables {
  std::vector<ComponentDesc> components;
  std::vector<PreparedField> fields;
  std::vector<PreparedEntry> entries;
  std::vector<PreparedValue> values;  // elements and record values, entry arguments

  std::span<const ComponentDesc> componentsOf(const ObjectDesc& o) const {
    return in(components, o.components);
  }
  std::span<const PreparedField> fieldsOf(const ComponentDesc& c) const {
    return in(fields, c.fields);
  }
  std::span<const PreparedEntry> entriesOf(const PreparedField& f) const {
    return in(entries, f.entries);
  }
  std::span<const PreparedValue> valuesIn(TableRange range) const { return in(values, range); }

 private:
  template <typename T>
  static std::span<const T> in(const std::vector<T>& table, TableRange range) {
    return std::span<const T>(table).subspan(range.first, range.count);
  }
};

struct SceneDesc {
  std::vector<ObjectDesc> objects;  // parents before their children, siblings in file order
  SceneTables tables;
  std::vector<SceneError> errors;
  std::vector<FileStamp> files;  // every file read or looked for, to tell when it is stale
  int nesting = 0;  // the deepest includes and placements inside it, 0 when it has none
  // Refused for the depth of the chain it was read in, which may be fine on its own: a template
  // read that way is not reused.
  bool tooDeepWhereRead = false;
  bool valid() const { return errors.empty(); }
};

}  // namespace eng::scene
