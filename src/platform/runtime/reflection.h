#pragma once
// Reflection: each class declares its scene-configured fields and its operations once, in a static
// `bind` function next to the class. Scene files, event lists, delayed calls, sequences started by
// name and the console all go through that one declaration.
//
//   ENGINE_ENUM(DoorKind, Hinged, Sliding)   // enum class DoorKind and its value names
//   class Door : public eng::Component {
//     ENGINE_CLASS(Door, eng::Component)
//     float Anim_Lifetime = 2;                 // seconds
//     float opening = 90;                      // degrees
//     DoorKind kind = DoorKind::Hinged;
//     eng::Ref<eng::GameObject> Anim;
//     void Open();
//     static void bind(eng::Binder<Door>& b) {
//       b.field("Anim_Lifetime", &Door::Anim_Lifetime).positive();
//       b.field("opening", &Door::opening).range(0, 180);
//       b.field("kind", &Door::kind);
//       b.field("Anim", &Door::Anim).optional();
//       b.method("Open", &Door::Open);
//     }
//   };
//   ENGINE_REGISTER(Door)                      // in door.cpp
//
// Mistakes in a declaration (a field declared twice, .optional() on a number, two classes of one
// name) are collected when the class registers; the program refuses to start while there are any.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/runtime/type_desc.h"
#include "platform/runtime/value.h"

namespace eng {

class Component;
class EventList;
class Routine;

// A conversion of a value into a field or parameter failed; the message says what was expected.
struct ValueError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A member pointer of any type, for look-ups by member:
// `findMethod(eng::MemberPointer(&Door::Open))`.
class MemberPointer {
 public:
  template <typename M>
  explicit MemberPointer(const M& member) : type_(&typeid(M)), member_(&member) {}
  template <typename M>
  bool is(const M& member) const {
    return *type_ == typeid(M) && *static_cast<const M*>(member_) == member;
  }

 private:
  const std::type_info* type_;
  const void* member_;  // points at the caller's member pointer, which outlives the look-up
};

struct NumberRange {
  double min = 0;
  double max = 0;
};

struct FieldInfo {
  std::string name;
  TypeDesc type;
  bool optional = false;  // references only: may be left empty in scene data
  // Numbers (or arrays of them) only, kept by scene data and the console's `set`:
  bool positive = false;             // above 0 (repeat periods)
  std::optional<NumberRange> range;  // from min to max, both included
  std::function<Value(const void* self)> get;
  std::function<void(void* self, const Value&)> set;  // throws ValueError
  // Event-list fields: the list itself (get/set are unused).
  std::function<EventList*(void* self)> eventList;
  // True when `handle` is the address of this field or of an element of it.
  std::function<bool(const void* self, const void* handle)> holds;

  // Empty when `number` keeps to positive and range; otherwise what is wrong and what to give.
  std::string boundsProblem(double number) const;
  // The same for a value to store (numbers, and the numbers of arrays).
  std::string boundsProblem(const Value& value) const;
};

// Chainable options on a declared field.
class FieldOptions {
 public:
  explicit FieldOptions(FieldInfo& f) : field_(f) {}
  FieldOptions& optional() {
    field_.optional = true;
    return *this;
  }
  FieldOptions& positive() {
    field_.positive = true;
    return *this;
  }
  FieldOptions& range(double min, double max) {
    field_.range = NumberRange{min, max};
    return *this;
  }

 private:
  FieldInfo& field_;
};

struct MethodInfo {
  std::string name;
  std::vector<TypeDesc> params;
  TypeDesc result;        // Kind::None for operations without a result
  bool sequence = false;  // returns a Routine that is started on the behaviour
  // Converts `args` to the parameter types (ValueError on mismatch) and calls the operation.
  std::function<Value(void* self, std::span<const Value> args)> invoke;
  // Converts `args` as invoke would, without calling anything (ValueError on mismatch).
  std::function<void(std::span<const Value> args)> checkArguments;
  // True when `member` is the member function this operation was declared with.
  std::function<bool(const MemberPointer& member)> declaredWith;
};

struct StaticFieldInfo {
  std::string name;
  TypeDesc type;
  std::function<Value()> get;
  std::function<void(const Value&)> set;
  std::function<bool(const void* handle)> holds;
};

struct RecordInfo {
  std::string name;
  std::vector<FieldInfo> fields;
};

struct ClassInfo {
  std::string name;
  const ClassInfo* base = nullptr;
  int executionOrder = 0;  // lower starts first when many behaviours start together
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract or static-only classes
  bool wantsFrame = false;                             // overrides onFrame
  bool wantsPhysicsStep = false;                       // overrides onPhysicsStep
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<StaticFieldInfo> statics;

  const FieldInfo* findField(std::string_view name) const;  // this class or a base
  const MethodInfo* findMethod(std::string_view name) const;
  const MethodInfo* findMethod(const MemberPointer& member) const;  // the one bind declared it as
  const StaticFieldInfo* findStatic(std::string_view name) const;
  bool isA(const ClassInfo& other) const;
};

// All reflected classes by name. Adding a class checks its declaration against its base (added
// before it) and the classes already there; the mistakes are kept for the program to print.
class Registry {
 public:
  static Registry& instance();
  void add(ClassInfo* info);
  const ClassInfo* find(std::string_view name) const;
  const std::vector<ClassInfo*>& all() const { return classes_; }
  // "Door::bind declares field 'Anim' twice; ...", one line per mistake, in registration order.
  const std::vector<std::string>& declarationErrors() const { return errors_; }

 private:
  std::vector<ClassInfo*> classes_;
  std::vector<std::string> errors_;
};

namespace detail {
// Defined in codec.h, which is included at the end of this file.
template <typename C, typename F>
FieldInfo makeField(const char* name, F C::*member);
template <typename C, typename R, typename... A>
MethodInfo makeMethod(const char* name, R (C::*fn)(A...));
template <typename C, typename R, typename... A>
MethodInfo makeMethod(const char* name, R (C::*fn)(A...) const);
template <typename F>
StaticFieldInfo makeStatic(const char* name, F* variable);
}  // namespace detail

template <typename T>
class Binder {
 public:
  explicit Binder(ClassInfo& info) : info_(info) {}

  template <typename F, typename C>
  FieldOptions field(const char* name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields.push_back(detail::makeField<C>(name, member));
    return FieldOptions(info_.fields.back());
  }
  template <typename R, typename C, typename... A>
  void method(const char* name, R (C::*fn)(A...)) {
    static_assert(std::is_base_of_v<C, T>);
    info_.methods.push_back(detail::makeMethod<C>(name, fn));
  }
  template <typename R, typename C, typename... A>
  void method(const char* name, R (C::*fn)(A...) const) {
    static_assert(std::is_base_of_v<C, T>);
    info_.methods.push_back(detail::makeMethod<C>(name, fn));
  }
  template <typename F>
  void staticField(const char* name, F* variable) {
    info_.statics.push_back(detail::makeStatic(name, variable));
  }
  void executionOrder(int order) { info_.executionOrder = order; }

 private:
  ClassInfo& info_;
};

// Plain records (structs of fields inside a behaviour) declare their fields the same way:
//   struct Wave { int count; float delay; static void bind(eng::RecordBinder<Wave>& b) {...} };
template <typename S>
class RecordBinder {
 public:
  explicit RecordBinder(RecordInfo& info) : info_(info) {}
  template <typename F>
  FieldOptions field(const char* name, F S::*member) {
    info_.fields.push_back(detail::makeField<S>(name, member));
    return FieldOptions(info_.fields.back());
  }

 private:
  RecordInfo& info_;
};

namespace detail {
std::string unqualified(std::string_view name);
template <typename T>
ClassInfo& makeClass(const char* qualifiedName);
template <typename T>
ClassInfo& makeStatics(const char* qualifiedName) {
  static ClassInfo info;
  info.name = unqualified(qualifiedName);
  Binder<T> binder(info);
  T::bind(binder);
  Registry::instance().add(&info);
  return info;
}
}  // namespace detail

}  // namespace eng

// Inside a component class: its reflection entry points.
#define ENGINE_CLASS(Type, Base)                                  \
 public:                                                          \
  using Super = Base;                                             \
  static const ::eng::ClassInfo& staticClass();                   \
  const ::eng::ClassInfo& classInfo() const override {            \
    return staticClass();                                         \
  }                                                               \
  template <typename>                                             \
  friend ::eng::ClassInfo& ::eng::detail::makeClass(const char*); \
                                                                  \
 public:

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

// In the class's .cpp: builds its ClassInfo from `bind` and registers it at start-up.
#define ENGINE_REGISTER(Type)                                                                  \
  const ::eng::ClassInfo& Type::staticClass() {                                                \
    static const ::eng::ClassInfo& info = ::eng::detail::makeClass<Type>(#Type);               \
    return info;                                                                               \
  }                                                                                            \
  [[maybe_unused]] static const ::eng::ClassInfo& ENGINE_CONCAT(engineRegistered_, __LINE__) = \
      Type::staticClass();

// For a class of static members only (no component): `static void bind(eng::Binder<Type>&)`
// declares them with staticField.
#define ENGINE_REGISTER_STATICS(Type)                                                       \
  [[maybe_unused]] static const ::eng::ClassInfo& ENGINE_CONCAT(engineStatics_, __LINE__) = \
      ::eng::detail::makeStatics<Type>(#Type);

// Field and parameter conversions (codec.h includes this file, so either may come first).
#include "platform/runtime/codec.h"
