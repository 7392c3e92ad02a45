#pragma once
// A reflected field whose every write (code, scene data, the console's `set`) goes through its
// owner's setter, so clamping and change events cannot be bypassed. Reads convert to the value.
//
//   class Slider : public eng::Component {
//     void setValue(float v);                 // clamps, stores with value.store(v), raises
//     eng::Property<Slider, float, &Slider::setValue> value{this};
//   };
//   slider->value = 3;                        // calls setValue(3)
#include "platform/runtime/reflection.h"

namespace eng {

template <typename Owner, typename T, void (Owner::*Setter)(T)>
class Property {
 public:
  explicit Property(Owner* owner, T initial = T{}) : owner_(owner), value_(std::move(initial)) {}
  Property(const Property&) = delete;

  Property& operator=(T value) {
    (owner_->*Setter)(std::move(value));
    return *this;
  }
  Property& operator=(const Property&) = delete;

  const T& get() const { return value_; }
  operator const T&() const { return value_; }
  // For the setter: keeps the accepted value without calling back.
  void store(T value) { value_ = std::move(value); }

 private:
  Owner* owner_;
  T value_;
};

template <typename Owner, typename T, void (Owner::*Setter)(T)>
struct Codec<Property<Owner, T, Setter>> {
  static TypeDesc type() { return Codec<T>::type(); }
  static Value encode(const Property<Owner, T, Setter>& p) { return Codec<T>::encode(p.get()); }
  static T decode(const Value& v) { return Codec<T>::decode(v); }
};

}  // namespace eng
