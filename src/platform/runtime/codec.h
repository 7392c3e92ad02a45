/*
 * Translates between C++ types and the dynamic Value, and wraps members in closures that work on
 * an untyped `self`. Each Codec offers type(), encode() and decode(); decode throws when the value
 * does not fit, and the codecs for arrays and records call those of their parts. makeField,
 * makeStatic and makeMethod build on them, so a member's type needs a Codec before it can be
 * bound, event lists aside. A call by name goes from MethodInfo::invoke to callWith, which decodes
 * the arguments, calls the member function and encodes its result.
 */
#pragma once
// Conversions between C++ field types and Values, and the builders that turn member pointers
// into reflected fields and operations. Normally reached through reflection.h.
#include <fmt/format.h>

#include <concepts>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <utility>

#include "platform/runtime/reflection.h"
#include "platform/runtime/routine.h"

namespace eng {

class GameObject;
class EventList;
template <typename S>
class RecordBinder;

// A template file that can be instantiated at run time; the name is relative to scenes/templates.
struct TemplateRef {
  std::string name;
  bool empty() const { return name.empty(); }
};

namespace detail {
// ENGINE_ENUM's view of its enumerator list: the names, in order, and whether any has a value.
std::vector<std::string> enumeratorNames(std::string_view list);
// Runs at compile time on the enumerator list as text: an '=' in it, as in `Enemy = 5`, fails
// ENGINE_ENUM's static_assert, because the enum codec uses a value as its index into the names.
constexpr bool withoutValues(std::string_view list) {
  return list.find('=') == list.npos;
}
}  // namespace detail

// An enum declared with ENGINE_ENUM: its value names (index = value) are found next to it.
template <typename E>
concept ReflectedEnum = std::is_enum_v<E> && requires(E e) {
  { engineEnumNames(e) } -> std::same_as<const std::vector<std::string>&>;
};

namespace detail {
Component* componentOn(GameObject* object, const ClassInfo& type);
const ClassInfo& classOfComponent(const Component& c);
const std::string& objectPath(const GameObject* object);
void startRoutineOn(Component& owner, Routine routine);
[[noreturn]] void throwMismatch(const TypeDesc& expected, const Value& got);
}  // namespace detail

template <typename T, typename = void>
struct Codec;  // a field type without a Codec is not reflectable

template <>
struct Codec<bool> {
  static TypeDesc type() { return {TypeDesc::Kind::Bool}; }
  static Value encode(bool v) { return v; }
  static bool decode(const Value& v) {
    if (!v.is<bool>()) detail::throwMismatch(type(), v);
    return v.as<bool>();
  }
};

template <>
struct Codec<int> {
  static TypeDesc type() { return {TypeDesc::Kind::Int}; }
  static Value encode(int v) { return v; }
  static int decode(const Value& v) {
    if (v.is<int>()) return v.as<int>();
    // A whole float in int range (tested before the cast, which is undefined outside it).
    if (v.is<float>()) {
      // NaN fails the range tests. The upper bound is exclusive because 2147483648 is one above
      // the largest int, while the next smaller float, 2147483520, fits. 3.0 casts to 3 and
      // compares equal, so it is accepted; 3.5 also casts to 3, differs, and ends in the mismatch.
      float f = v.as<float>();
      if (f >= -2147483648.0f && f < 2147483648.0f && f == static_cast<float>(static_cast<int>(f)))
        return static_cast<int>(f);
    }
    detail::throwMismatch(type(), v);
  }
};

template <>
struct Codec<float> {
  static TypeDesc type() { return {TypeDesc::Kind::Float}; }
  static Value encode(float v) { return v; }
  static float decode(const Value& v) {
    if (v.is<float>()) return v.as<float>();
    if (v.is<int>()) return static_cast<float>(v.as<int>());
    detail::throwMismatch(type(), v);
  }
};

template <>
struct Codec<std::string> {
  static TypeDesc type() { return {TypeDesc::Kind::String}; }
  static Value encode(const std::string& v) { return v; }
  static std::string decode(const Value& v) {
    if (!v.is<std::string>()) detail::throwMismatch(type(), v);
    return v.as<std::string>();
  }
};

template <typename T, TypeDesc::Kind K>
struct PlainCodec {
  static TypeDesc type() { return {K}; }
  static Value encode(const T& v) { return v; }
  static T decode(const Value& v) {
    if (!v.is<T>()) detail::throwMismatch(type(), v);
    return v.as<T>();
  }
};
template <>
struct Codec<glm::vec2> : PlainCodec<glm::vec2, TypeDesc::Kind::Vec2> {};
template <>
struct Codec<glm::vec3> : PlainCodec<glm::vec3, TypeDesc::Kind::Vec3> {};
template <>
struct Codec<glm::vec4> : PlainCodec<glm::vec4, TypeDesc::Kind::Vec4> {};
template <>
struct Codec<glm::quat> : PlainCodec<glm::quat, TypeDesc::Kind::Quat> {};
template <>
struct Codec<Color> : PlainCodec<Color, TypeDesc::Kind::Color> {};

template <>
struct Codec<TemplateRef> {
  static TypeDesc type() { return {TypeDesc::Kind::Template}; }
  static Value encode(const TemplateRef& v) { return v.name; }
  static TemplateRef decode(const Value& v) {
    if (v.empty()) return {};
    if (!v.is<std::string>()) detail::throwMismatch(type(), v);
    return {v.as<std::string>()};
  }
};

template <typename E>
struct Codec<E, std::enable_if_t<ReflectedEnum<E>>> {
  static TypeDesc type() {
    TypeDesc t{TypeDesc::Kind::Enum};
    t.enumNames = &engineEnumNames(E{});
    return t;
  }
  static Value encode(E v) { return static_cast<int>(v); }
  static E decode(const Value& v) {
    const auto& names = engineEnumNames(E{});
    // With ENGINE_ENUM(Faction, Friendly, Enemy), 1 and "Enemy" both decode to Enemy. The indices
    // 2 and -1 and the differently cased "enemy" match nothing and end in the mismatch.
    if (v.is<int>() && v.as<int>() >= 0 && v.as<int>() < static_cast<int>(names.size()))
      return static_cast<E>(v.as<int>());
    if (v.is<std::string>()) {
      for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == v.as<std::string>()) return static_cast<E>(i);
    }
    detail::throwMismatch(type(), v);
  }
};

template <>
struct Codec<Ref<GameObject>> {
  static TypeDesc type() { return {TypeDesc::Kind::ObjectRef}; }
  static Value encode(const Ref<GameObject>& v) { return v; }
  static Ref<GameObject> decode(const Value& v) {
    if (v.empty()) return {};
    if (!v.is<Ref<GameObject>>()) detail::throwMismatch(type(), v);
    return v.as<Ref<GameObject>>();
  }
};

template <typename T>
struct Codec<Ref<T>, std::enable_if_t<!std::is_same_v<T, GameObject>>> {
  static const ClassInfo& target() { return T::staticClass(); }
  static TypeDesc type() {
    TypeDesc t{TypeDesc::Kind::ComponentRef};
    // Stores the function, not its result, so describing a Ref field while a class is being bound
    // does not ask for the target's ClassInfo yet; readers call it when they need the class.
    t.classOf = &target;
    return t;
  }
  static Value encode(const Ref<T>& v) { return Ref<Component>(v.get()); }
  // Accepts a component of T (or a subclass), or an object, taking its first component of T.
  static Ref<T> decode(const Value& v) {
    if (v.empty()) return {};
    Component* c = nullptr;
    if (v.is<Ref<Component>>()) {
      c = v.as<Ref<Component>>().get();
      // A null component skips the check and becomes an empty Ref; one of the wrong class must be
      // stopped here, since the static_cast below checks nothing.
      if (c && !detail::classOfComponent(*c).isA(target())) detail::throwMismatch(type(), v);
    } else if (v.is<Ref<GameObject>>()) {
      GameObject* o = v.as<Ref<GameObject>>().get();
      // No object leaves c null and gives an empty Ref, but an object that lacks the component is
      // an error that names its path.
      if (o) {
        c = detail::componentOn(o, target());
        if (!c)
          throw ValueError(
              fmt::format("object {} has no {} component", detail::objectPath(o), target().name));
      }
    } else {
      detail::throwMismatch(type(), v);
    }
    return Ref<T>(static_cast<T*>(c));
  }
};

template <typename T>
concept BindableRecord = requires(RecordBinder<T>& b) {
  T::bind(b);
};

template <BindableRecord T>
struct Codec<T> {
  // Built by T::bind on first use and then shared; type() hands out its address, so it has to stay
  // in place for the life of the program.
  static const RecordInfo& info() {
    static const RecordInfo record = [] {
      RecordInfo r;
      r.name = typeid(T).name();
      RecordBinder<T> b(r);
      T::bind(b);
      return r;
    }();
    return record;
  }
  static TypeDesc type() {
    TypeDesc t{TypeDesc::Kind::Record};
    t.record = &info();
    return t;
  }
  static Value encode(const T& v) {
    Record r;
    for (const FieldInfo& f : info().fields) r.fields.push_back({f.name, f.get(&v)});
    return r;
  }
  // Fields absent from the record keep their defaults.
  static T decode(const Value& v) {
    if (!v.is<Record>()) detail::throwMismatch(type(), v);
    // Starts from T's defaults and overwrites only what the record names: with defaults a = 1 and
    // b = 2, a record holding just b = 5 gives 1 and 5. A name given twice is set twice, so the
    // later value stays.
    T out{};
    for (const RecordField& rf : v.as<Record>().fields) {
      const FieldInfo* f = nullptr;
      for (const FieldInfo& candidate : info().fields)
        if (candidate.name == rf.name) f = &candidate;
      if (!f) throw ValueError(fmt::format("record has no field '{}'", rf.name));
      f->set(&out, rf.value);
    }
    return out;
  }
};

template <typename T>
struct Codec<std::vector<T>> {
  static const TypeDesc& elementType() {
    // Static because TypeDesc holds only a pointer to its element type, which must outlive the
    // TypeDesc that type() returns.
    static const TypeDesc element = Codec<T>::type();
    return element;
  }
  static TypeDesc type() {
    TypeDesc t{TypeDesc::Kind::Array};
    t.element = &elementType();
    return t;
  }
  static Value encode(const std::vector<T>& v) {
    Array a;
    a.reserve(v.size());
    for (const T& e : v) a.push_back(Codec<T>::encode(e));
    return a;
  }
  static std::vector<T> decode(const Value& v) {
    if (!v.is<Array>()) detail::throwMismatch(type(), v);
    std::vector<T> out;
    out.reserve(v.as<Array>().size());
    for (const Value& e : v.as<Array>()) out.push_back(Codec<T>::decode(e));
    return out;
  }
};

namespace detail {

// Tells whether the reference at address `handle` lies inside `field`. Containers are walked
// element by element and records field by field, so a Ref in an array inside a record is still
// found.
template <typename T>
bool holdsHandle(const T& field, const void* handle) {
  if constexpr (requires { field.get(); }) {
    // Compares where the Ref itself is stored, not what it points to: two fields with the same
    // target stay distinct, and a copy in a local variable matches no field.
    return static_cast<const void*>(&field) == handle;
  } else if constexpr (requires {
                         field.begin();
                         typename T::value_type;
                       } &&
                       !std::is_same_v<T, std::string>) {
    for (const auto& e : field)
      if (holdsHandle(e, handle)) return true;
    return false;
  } else if constexpr (BindableRecord<T>) {
    for (const FieldInfo& f : Codec<T>::info().fields)
      if (f.holds(&field, handle)) return true;
    return false;
  } else {
    return false;
  }
}

// Reflected `self` pointers are the Component (or record) the member belongs to.
template <typename C>
C* selfAs(void* self) {
  // A component's void* was made from a Component*, so it must go back through Component* before
  // the downcast; casting straight to C would give a wrong address where the Component part is not
  // at the start of C.
  if constexpr (std::is_base_of_v<Component, C>) {
    return static_cast<C*>(static_cast<Component*>(self));
  } else {
    return static_cast<C*>(self);
  }
}
template <typename C>
const C* selfAs(const void* self) {
  return selfAs<C>(const_cast<void*>(self));
}

template <typename C, typename F>
FieldInfo makeField(const char* name, F C::*member) {
  FieldInfo f;
  f.name = name;
  // An event list is reached by pointer through eventList, and get and set stay unset, so callers
  // must look at the kind before using them.
  if constexpr (std::is_same_v<F, EventList>) {
    f.type.kind = TypeDesc::Kind::EventList;
    f.eventList = [member](void* self) { return &(selfAs<C>(self)->*member); };
    f.holds = [](const void*, const void*) { return false; };
  } else {
    f.type = Codec<F>::type();
    f.get = [member](const void* self) { return Codec<F>::encode(selfAs<C>(self)->*member); };
    // Decoding finishes before the assignment, so a value that does not fit throws and leaves the
    // member as it was.
    f.set = [member](void* self, const Value& v) {
      selfAs<C>(self)->*member = Codec<F>::decode(v);
    };
    f.holds = [member](const void* self, const void* handle) {
      return holdsHandle(selfAs<C>(self)->*member, handle);
    };
  }
  return f;
}

template <typename F>
StaticFieldInfo makeStatic(const char* name, F* variable) {
  StaticFieldInfo s;
  s.name = name;
  s.type = Codec<std::remove_const_t<F>>::type();
  s.get = [variable] { return Codec<std::remove_const_t<F>>::encode(*variable); };
  if constexpr (std::is_const_v<F>) {
    // A const variable can still be read by name, but writing throws. The lambda keeps the
    // pointer, not a copy of the text, so `name` must outlive the info, as a string literal does.
    s.set = [name](const Value&) { throw ValueError(fmt::format("{} is read-only", name)); };
  } else {
    s.set = [variable](const Value& v) { *variable = Codec<F>::decode(v); };
  }
  s.holds = [variable](const void* handle) { return holdsHandle(*variable, handle); };
  return s;
}

template <typename C, typename Fn, typename R, typename... A, size_t... I>
Value callWith(Fn fn, void* self, [[maybe_unused]] std::span<const Value> args,
               std::index_sequence<I...>) {
  C* obj = selfAs<C>(self);
  // args must hold one value per parameter, which invoke has checked. All are decoded before the
  // call, left to right because of the braces, so a bad one throws before the method runs. Decay
  // turns a `const std::string&` parameter into an owned string in the tuple, which lives until
  // the call returns.
  std::tuple<std::decay_t<A>...> converted{Codec<std::decay_t<A>>::decode(args[I])...};
  if constexpr (std::is_void_v<R>) {
    (obj->*fn)(std::get<I>(converted)...);
    return {};
  } else if constexpr (std::is_same_v<R, Routine>) {
    // Invoking a sequence also starts it on the object; the caller gets an empty value and no
    // handle to the routine.
    startRoutineOn(*obj, (obj->*fn)(std::get<I>(converted)...));
    return {};
  } else {
    return Codec<std::decay_t<R>>::encode((obj->*fn)(std::get<I>(converted)...));
  }
}

template <typename... A, size_t... I>
void convertArguments([[maybe_unused]] std::span<const Value> args, std::index_sequence<I...>) {
  (static_cast<void>(Codec<std::decay_t<A>>::decode(args[I])), ...);
}

template <typename C, typename Fn, typename R, typename... A>
MethodInfo buildMethod(const char* name, Fn fn) {
  MethodInfo m;
  m.name = name;
  m.params = {Codec<std::decay_t<A>>::type()...};
  if constexpr (std::is_same_v<R, Routine>) {
    m.sequence = true;
  } else if constexpr (!std::is_void_v<R>) {
    m.result = Codec<std::decay_t<R>>::type();
  }
  m.invoke = [fn, name](void* self, std::span<const Value> args) -> Value {
    if (args.size() != sizeof...(A))
      throw ValueError(
          fmt::format("{} takes {} argument(s), got {}", name, sizeof...(A), args.size()));
    return callWith<C, Fn, R, A...>(fn, self, args, std::index_sequence_for<A...>{});
  };
  // Makes the same count and type checks as invoke but needs no object and calls nothing, so
  // arguments can be tested ahead of the call.
  m.checkArguments = [name](std::span<const Value> args) {
    if (args.size() != sizeof...(A))
      throw ValueError(
          fmt::format("{} takes {} argument(s), got {}", name, sizeof...(A), args.size()));
    convertArguments<A...>(args, std::index_sequence_for<A...>{});
  };
  // Recognises the operation by the member function itself, so code can look it up with
  // `&Door::Open` instead of a name.
  m.declaredWith = [fn](const MemberPointer& member) { return member.is(fn); };
  return m;
}

// C is deduced from the pointer, so for an inherited function it is the base class that declares
// it, and selfAs casts to that base.
template <typename C, typename R, typename... A>
MethodInfo makeMethod(const char* name, R (C::*fn)(A...)) {
  return buildMethod<C, R (C::*)(A...), R, A...>(name, fn);
}
template <typename C, typename R, typename... A>
MethodInfo makeMethod(const char* name, R (C::*fn)(A...) const) {
  return buildMethod<C, R (C::*)(A...) const, R, A...>(name, fn);
}

}  // namespace detail
}  // namespace eng

// Declares an enum class and the names of its values (the enumerators as written, index =
// value), at namespace scope; inside a namespace the names are found through it:
//   namespace eng { ENGINE_ENUM(Faction, Friendly, Enemy) }
// Scene data and the console name the values ("Enemy") or give their index (1).
#define ENGINE_ENUM(Type, ...)                                                                  \
  enum class Type { __VA_ARGS__ };                                                              \
  static_assert(::eng::detail::withoutValues(#__VA_ARGS__),                                     \
                "ENGINE_ENUM(" #Type                                                            \
                ", ...): give the enumerators no values; each one's "                           \
                "value is its index in the list");                                              \
  inline const std::vector<std::string>& engineEnumNames(Type) {                                \
    static const std::vector<std::string> names = ::eng::detail::enumeratorNames(#__VA_ARGS__); \
    return names;                                                                               \
  }
