#pragma once
// One event of the mediation SDK: the handlers registered for it, each tied to the behaviour
// that registered it so that behaviour can take all of its handlers away again. Raising calls
// every handler in the order added, each through the callback boundary.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/callback_guard.h"
#include "platform/runtime/component.h"

namespace ads {

class MediationEventBase {
 public:
  // Joins `all`, the SDK's list of its events.
  MediationEventBase(std::vector<MediationEventBase*>& all, const char* name) : name_(name) {
    all.push_back(this);
  }
  virtual ~MediationEventBase() = default;
  MediationEventBase(const MediationEventBase&) = delete;
  MediationEventBase& operator=(const MediationEventBase&) = delete;

  const std::string& name() const { return name_; }
  virtual size_t handlerCount() const = 0;
  virtual void removeHandlersOf(const eng::Component* owner) = 0;

 private:
  std::string name_;
};

template <typename... Args>
class MediationEvent : public MediationEventBase {
 public:
  using MediationEventBase::MediationEventBase;
  using Handler = std::function<void(Args...)>;

  // `owner` may be nullptr for a handler that belongs to no behaviour (tests).
  void add(eng::Component* owner, Handler handler) {
    handlers_.push_back(std::make_shared<Entry>(Entry{owner, owner, std::move(handler)}));
  }
  template <typename C>
  void add(C* owner, void (C::*handler)(Args...)) {
    add(owner, [owner, handler](Args... args) { (owner->*handler)(args...); });
  }

  void raise(Args... args) const {
    // Handlers added or removed by a handler take effect from the next raise.
    const std::vector<std::shared_ptr<Entry>> now = handlers_;
    for (const auto& entry : now) {
      eng::Component* owner = entry->owner.get();
      if (entry->removed || (entry->key && !owner)) continue;  // its behaviour is gone
      eng::guarded(owner, name(), [&] { entry->handler(args...); });
    }
  }

  size_t handlerCount() const override { return handlers_.size(); }
  void removeHandlersOf(const eng::Component* owner) override {
    std::erase_if(handlers_, [owner](const std::shared_ptr<Entry>& e) {
      if (!e->key || e->key != owner) return false;
      e->removed = true;
      return true;
    });
  }

 private:
  struct Entry {
    const eng::Component* key;  // the behaviour it belongs to, nullptr for none
    eng::Ref<eng::Component> owner;
    Handler handler;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Entry>> handlers_;
};

}  // namespace ads
