#pragma once
// The prepared form of a scene or template: every object, component and field value checked and
// converted, with references pointing at objects by their index in the description. Building
// only creates objects and hands the values over; nothing is looked up by name any more.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/runtime/reflection.h"
#include "platform/scene/file_stamp.h"
#include "platform/scene/scene_library.h"

namespace eng::scene {

// A field or argument value ready to be set. Values without references are kept whole in
// `plain`; references become the built objects and components when the scene is built.
struct PreparedValue {
  enum class Kind { Plain, Object, Component, Array, Record };
  Kind kind = Kind::Plain;
  Value plain;                       // Plain (an empty Value is a null reference)
  int object = -1;                   // Object, Component: index in SceneDesc::objects
  int component = -1;                // Component: index among that object's components
  std::vector<PreparedValue> items;  // Array elements, Record field values
  std::vector<std::string> names;    // Record field names, parallel to items
};

// A persistent event-list entry; `component` is -1 for an object operation (SetActive).
struct PreparedEntry {
  int object = -1;
  int component = -1;
  std::string operation;
  std::vector<PreparedValue> arguments;
};

struct PreparedField {
  const FieldInfo* info = nullptr;
  PreparedValue value;                 // every kind but event lists
  std::vector<PreparedEntry> entries;  // event lists
};

struct ComponentDesc {
  const ClassInfo* type = nullptr;  // nullptr when the type name was not valid
  bool enabled = true;
  std::vector<PreparedField> fields;  // in file order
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
  int parent = -1;  // index of the parent, which always comes earlier; -1 for a root
  std::vector<ComponentDesc> components;
};

struct SceneDesc {
  std::vector<ObjectDesc> objects;  // parents before their children, siblings in file order
  std::vector<SceneError> errors;
  std::vector<FileStamp> files;  // every file read or looked for, to tell when it is stale
  int nesting = 0;  // the deepest includes and placements inside it, 0 when it has none
  // Refused for the depth of the chain it was read in, which may be fine on its own: a template
  // read that way is not reused.
  bool tooDeepWhereRead = false;
  bool valid() const { return errors.empty(); }
};

}  // namespace eng::scene
