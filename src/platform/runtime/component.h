#pragma once
// A component sits on a scene object. Every component has an enabled flag and receives the
// lifecycle callbacks below; behaviours of the game and the engine's own components alike.
#include <cstddef>
#include <new>
#include <string_view>

#include "platform/runtime/handle.h"
#include "platform/runtime/reflection.h"
#include "platform/runtime/routine.h"

namespace eng {

class GameObject;
class Transform;
class World;

class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Components come from pools by size (component_pool.cpp), so ones created in a row sit side
  // by side and the per-frame pass walks memory in order.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;
  static void* operator new(std::size_t size, std::align_val_t align);
  static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept;

  static const ClassInfo& staticClass();
  virtual const ClassInfo& classInfo() const { return staticClass(); }

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  // Enabling an active behaviour runs its activation callback at once; disabling its deactivation.
  void setEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy (the activation callback has run).
  bool isActiveAndEnabled() const { return activated_; }
  bool destroyed() const { return destroyed_; }

  // Delayed calls of a reflected operation without arguments, on scaled game time. Code names
  // the operation by its member function (`invoke(&Door::Open, 2)`), which must be declared in
  // bind; names as text are for data and the console.
  void invoke(std::string_view operation, float delay);
  void invokeRepeating(std::string_view operation, float delay, float period);
  void cancelInvokes();
  bool isInvoking(std::string_view operation) const;
  template <typename C>
  void invoke(void (C::*operation)(), float delay) {
    if (const MethodInfo* m =
            declaredOperation(MemberPointer(operation), C::staticClass(), "invoke"))
      callLater(*m, delay);
  }
  template <typename C>
  void invokeRepeating(void (C::*operation)(), float delay, float period) {
    if (const MethodInfo* m =
            declaredOperation(MemberPointer(operation), C::staticClass(), "invokeRepeating"))
      callRepeatedly(*m, delay, period);
  }
  template <typename C>
  bool isInvoking(void (C::*operation)()) const {
    const MethodInfo* m =
        declaredOperation(MemberPointer(operation), C::staticClass(), "isInvoking");
    return m && hasPendingCall(m);
  }

  // Timed sequences owned by this behaviour.
  void startSequence(Routine routine);
  bool startSequence(std::string_view operation);  // a reflected operation returning Routine
  void stopSequences();

  // Component look-ups on this component's object.
  template <typename T>
  T* getComponent() const;

  uint32_t slotIndex() const { return slot_; }
  uint32_t slotGeneration() const { return generation_; }

 protected:
  template <typename>
  friend ClassInfo& detail::makeClass(const char*);

  virtual void onCreate() {}       // once, the first time the object is active in the hierarchy
  virtual void onActivate() {}     // each time it becomes enabled and active
  virtual void onFirstFrame() {}   // once, at the start of its first active frame
  virtual void onFrame() {}        // every frame while enabled and active
  virtual void onPhysicsStep() {}  // every fixed 0.02 s of scaled time while enabled and active
  virtual void onDeactivate() {}   // when it stops being enabled and active
  virtual void onDestroy() {}      // before it is freed, if onCreate ran

 private:
  friend class World;
  friend class GameObject;
  friend class Dispatch;

  // The operation bind declared with `member` (of class `owner`), or nullptr after logging why not.
  const MethodInfo* declaredOperation(const MemberPointer& member, const ClassInfo& owner,
                                      std::string_view call) const;
  // Checked delay (and period), then scheduled.
  void callLater(const MethodInfo& operation, float delay);
  void callRepeatedly(const MethodInfo& operation, float delay, float period);
  void schedule(const MethodInfo& operation, float delay, float period);  // 0: once
  bool hasPendingCall(const MethodInfo* operation) const;                 // nullptr: any

  GameObject* owner_ = nullptr;
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  uint32_t frameSlot_ = UINT32_MAX;    // index in the world's per-frame list
  uint32_t physicsSlot_ = UINT32_MAX;  // index in the world's physics-step list
  uint32_t invokeEpoch_ = 0;           // bumped to cancel all pending delayed calls
  bool enabled_ = true;
  bool created_ = false;
  bool activated_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyed_ = false;
};

}  // namespace eng

#include "platform/runtime/object.h"

namespace eng {
template <typename T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}
}  // namespace eng

namespace eng::detail {

template <typename T>
ClassInfo& makeClass(const char* qualifiedName) {
  static ClassInfo info;
  info.name = unqualified(qualifiedName);
  if constexpr (!std::is_same_v<T, Component>) {
    info.base = &T::Super::staticClass();
    info.executionOrder = info.base->executionOrder;
    info.wantsFrame = info.base->wantsFrame ||
                      !std::is_same_v<decltype(&T::onFrame), decltype(&Component::onFrame)>;
    info.wantsPhysicsStep =
        info.base->wantsPhysicsStep ||
        !std::is_same_v<decltype(&T::onPhysicsStep), decltype(&Component::onPhysicsStep)>;
  }
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.create = [] { return std::unique_ptr<Component>(new T()); };
  if constexpr (requires(Binder<T> & b) { T::bind(b); }) {
    Binder<T> binder(info);
    T::bind(binder);
  }
  Registry::instance().add(&info);
  return info;
}

}  // namespace eng::detail
