/*
 * Checks persistent entries as they are added and calls listeners and entries when the event is
 * raised. addEntry resolves the operation to a MethodInfo and tests the bound arguments, so raise
 * can call through the stored pointer without a lookup. Entries that fail a check are not stored.
 */
#include "platform/runtime/event_list.h"

#include <fmt/format.h>

#include "platform/runtime/callback_guard.h"
#include "platform/runtime/component.h"

namespace eng {

namespace {
// Operations every object offers to event lists.
bool isObjectOperation(std::string_view op) {
  return op == "SetActive";
}
}  // namespace

bool EventList::addEntry(Entry entry, std::string* error) {
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  if (entry.arguments.size() > 3) return fail("an entry takes at most three arguments");
  // A live component target wins over an object target when both are set.
  if (Component* c = entry.targetComponent.get()) {
    entry.method = c->classInfo().findMethod(entry.operation);
    if (!entry.method)
      return fail(fmt::format("{} has no operation '{}'", c->classInfo().name, entry.operation));
    size_t given = entry.arguments.size();
    // An entry with no arguments is also accepted for an operation with one parameter, because
    // raise fills it with the raised value. With two parameters and none given, the entry is
    // refused.
    if (given != entry.method->params.size() && !(given == 0 && entry.method->params.size() == 1))
      return fail(fmt::format("{}.{} takes {} argument(s), the entry gives {}", c->classInfo().name,
                              entry.operation, entry.method->params.size(), given));
    // Only bound arguments can be checked here; a raised value is not known until the event is
    // raised.
    if (given > 0 && entry.method->checkArguments) {
      try {
        entry.method->checkArguments(entry.arguments);
      } catch (const ValueError& e) {
        return fail(fmt::format("{}.{}: {}", c->classInfo().name, entry.operation, e.what()));
      }
    }
  } else if (entry.targetObject) {
    if (!isObjectOperation(entry.operation))
      return fail(
          fmt::format("objects have no operation '{}' (only SetActive); name a component "
                      "as the target",
                      entry.operation));
    if (entry.arguments.size() != 1 || !entry.arguments[0].is<bool>())
      return fail("SetActive takes one bool argument");
  } else {
    return fail("the entry has no target");
  }
  entries_.push_back(std::move(entry));
  return true;
}

void EventList::addListener(std::function<void()> listener) {
  // The wrapper drops the raised value so that both kinds of listener share one list and keep
  // their order.
  listeners_.push_back(
      std::make_shared<Listener>([l = std::move(listener)](const Value&) { l(); }));
}

void EventList::addListener(Listener listener) {
  // Held by shared_ptr so that raise copies pointers rather than callables, and a listener removed
  // during a raise stays alive until that raise ends.
  listeners_.push_back(std::make_shared<Listener>(std::move(listener)));
}

void EventList::removeAllListeners() {
  listeners_.clear();
}

void EventList::raise(const Value& raised) const {
  // Copies keep the iteration safe when a handler adds or removes listeners, or destroys the
  // list's owner (destruction is deferred to the end of the frame, so `this` stays valid).
  const auto listeners = listeners_;
  for (const auto& l : listeners) guarded(nullptr, "event listener", [&] { (*l)(raised); });
  // Copied after the listeners have run, so an entry added by a listener is already called in this
  // raise, while a new listener waits for the next.
  const auto entries = entries_;
  for (const Entry& e : entries) {
    if (Component* c = e.targetComponent.get()) {
      guarded(c, e.operation, [&] {
        if (e.arguments.empty() && e.method->params.size() == 1) {
          e.method->invoke(c, std::span<const Value>(&raised, 1));
        } else {
          e.method->invoke(c, e.arguments);
        }
      });
    } else if (GameObject* o = e.targetObject.get()) {
      // addEntry accepted this entry only with exactly one bool, so the index and the conversion
      // hold.
      o->setActive(e.arguments[0].as<bool>());
    }
    // A destroyed target is skipped: its entry reads as empty.
  }
}

}  // namespace eng
