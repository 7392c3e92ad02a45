#pragma once
// A dynamically typed value: what scene files, event-list arguments, delayed-call targets and the
// console exchange with reflected fields and operations.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <variant>
#include <vector>

#include "platform/runtime/handle.h"

namespace eng {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

struct Value;
struct RecordField;
using Array = std::vector<Value>;
struct Record {
  std::vector<RecordField> fields;  // in declaration order
  const Value* find(std::string_view name) const;
  Value* find(std::string_view name);
};

struct Value {
  using Storage =
      std::variant<std::monostate, bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4,
                   glm::quat, Color, Ref<GameObject>, Ref<Component>, Array, Record>;
  Storage data;

  Value() = default;
  template <typename T>
  requires std::is_constructible_v<Storage, T&&> Value(T&& v) : data(std::forward<T>(v)) {}
  Value(const char* s);  // defined below RecordField, which a Record's destructor needs

  template <typename T>
  bool is() const {
    return std::holds_alternative<T>(data);
  }
  template <typename T>
  const T& as() const {
    return std::get<T>(data);
  }
  template <typename T>
  T& as() {
    return std::get<T>(data);
  }
  bool empty() const { return is<std::monostate>(); }
};

struct RecordField {
  std::string name;
  Value value;
};

inline Value::Value(const char* s) : data(std::string(s)) {}

}  // namespace eng
