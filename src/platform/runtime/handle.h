#pragma once
// Safe handles. Every object and component owns a slot in a table; a handle stores the slot's index
// and generation. Destroying the target bumps the generation, so every handle to it reads as empty
// and never reaches freed memory. Dereferencing an empty handle throws MissingReference, which the
// engine catches at the callback boundary (see callback_guard.h).
#include <cstdint>
#include <exception>
#include <type_traits>
#include <vector>

namespace eng {

class GameObject;
class Component;

// Thrown when an empty handle is used. `handle` is the address of the handle that was used, so the
// callback boundary can name the reflected field that held it.
struct MissingReference : std::exception {
  const void* handle;
  const char* targetType;
  MissingReference(const void* h, const char* type) : handle(h), targetType(type) {}
  const char* what() const noexcept override { return "missing reference"; }
};

template <typename Base>
class SlotTable {
 public:
  static SlotTable& instance() {
    static SlotTable table;
    return table;
  }
  // Returns the slot index; the slot's generation is written to `generation`.
  uint32_t acquire(Base* target, uint32_t& generation) {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.push_back({nullptr, 0});
    }
    slots_[index].target = target;
    generation = ++slots_[index].generation;
    return index;
  }
  void release(uint32_t index) {
    slots_[index].target = nullptr;
    ++slots_[index].generation;
    free_.push_back(index);
  }
  Base* resolve(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.generation == generation ? s.target : nullptr;
  }

 private:
  struct Slot {
    Base* target;
    uint32_t generation;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

namespace detail {
const char* typeNameOf(const GameObject*);
const char* typeNameOf(const Component*);
}  // namespace detail

// A handle to a GameObject or to a component of type T. Generation 0 never matches a live slot,
// so a default handle is empty.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      index_ = target->slotIndex();
      generation_ = target->slotGeneration();
    }
  }
  template <typename U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const {
    if constexpr (std::is_same_v<T, GameObject>) {
      return SlotTable<GameObject>::instance().resolve(index_, generation_);
    } else {
      return static_cast<T*>(SlotTable<Component>::instance().resolve(index_, generation_));
    }
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* target = get();
    if (!target) throw MissingReference(this, detail::typeNameOf(static_cast<const T*>(nullptr)));
    return *target;
  }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { *this = Ref(); }

 private:
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace eng
