#pragma once
// Event lists: persistent entries from scene data (a target object or component, an operation and
// up to three bound arguments) and listeners added at run time. Raising calls the run-time
// listeners first, then the persistent entries, each in the order added. Raising may re-enter.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/value.h"

namespace eng {

struct MethodInfo;

class EventList {
 public:
  struct Entry {
    Ref<GameObject> targetObject;    // set for object operations (SetActive)
    Ref<Component> targetComponent;  // set for component operations
    std::string operation;
    std::vector<Value> arguments;  // bound arguments; none means the raised value is passed on
    const MethodInfo* method = nullptr;  // resolved when the entry is added (components)
  };
  using Listener = std::function<void(const Value& raised)>;

  // Adds a persistent entry; returns false with `error` set when the operation does not exist on
  // the target or the arguments do not fit.
  bool addEntry(Entry entry, std::string* error = nullptr);
  void addListener(std::function<void()> listener);
  void addListener(Listener listener);
  void removeAllListeners();  // run-time listeners only; persistent entries stay
  const std::vector<Entry>& entries() const { return entries_; }
  size_t listenerCount() const { return listeners_.size(); }

  // `raised` is passed to listeners and to entries without bound arguments (a slider's value).
  void raise(const Value& raised = {}) const;

 private:
  std::vector<Entry> entries_;
  std::vector<std::shared_ptr<Listener>> listeners_;
};

}  // namespace eng
