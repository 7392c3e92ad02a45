#pragma once
// What a reflected field or operation parameter holds, for scene files, the console and
// argument conversion.
#include <string>
#include <vector>

namespace eng {

struct ClassInfo;
struct RecordInfo;

struct TypeDesc {
  enum class Kind {
    None,  // an operation's missing result
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    Color,
    ObjectRef,
    ComponentRef,
    Template,  // a template file name, instantiated at run time
    Array,
    Record,
    EventList,
  };
  Kind kind = Kind::None;
  // ComponentRef: the referenced class, looked up lazily so classes may refer to each other.
  const ClassInfo& (*classOf)() = nullptr;
  const std::vector<std::string>* enumNames = nullptr;  // Enum: index = value
  const TypeDesc* element = nullptr;                    // Array
  const RecordInfo* record = nullptr;                   // Record

  // A readable name for messages: "float", "WeaponSlot reference", "array of int", ...
  std::string name() const;
  const ClassInfo* componentClass() const { return classOf ? &classOf() : nullptr; }
};

// "a float", "an array of int": a type's name (or any noun) with its indefinite article.
std::string withArticle(const std::string& noun);

}  // namespace eng
