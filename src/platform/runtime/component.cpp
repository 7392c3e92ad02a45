/*
 * Implements the parts of a component that reach into its World: switching it on and off, delayed
 * calls and sequences. Delayed calls requested by name or by member function are checked, then
 * meet in schedule(), which passes them to the world's delayed calls together with the current
 * invokeEpoch_. Sequences go to the world's routine runner instead. A delayed call with an invalid
 * name, delay or period is logged and dropped, not thrown.
 */
#include "platform/runtime/component.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/runtime/delayed_calls.h"
#include "platform/runtime/log.h"
#include "platform/runtime/routine_runner.h"
#include "platform/runtime/world.h"

namespace eng {

ENGINE_REGISTER(Component)

Component::Component() {
  slot_ = SlotTable<Component>::instance().acquire(this, generation_);
}

Component::~Component() {
  SlotTable<Component>::instance().release(slot_);
}

// owner_ starts as null and the constructor does not set it, so this and world() may only be
// called once the component is on an object.
Transform& Component::transform() const {
  return owner_->transform();
}
World& Component::world() const {
  return owner_->world();
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the world is told, so a callback that reads enabled() sees the new value. On an
  // inactive object, enabling changes only this flag.
  enabled_ = enabled;
  World& w = world();
  if (enabled && created_ && !activated_ && owner_->activeInHierarchy() && !destroyed_) {
    w.activateComponent(*this);
  } else if (!enabled && activated_) {
    w.deactivateComponent(*this);
  }
}

namespace {
const MethodInfo* delayedOperation(const Component& c, std::string_view operation) {
  const MethodInfo* m = c.classInfo().findMethod(operation);
  if (!m) {
    Log::error(fmt::format("{} has no operation '{}' to call later; check the name",
                           c.classInfo().name, operation),
               &c.gameObject());
  } else if (!m->params.empty()) {
    Log::error(fmt::format("{}.{} takes arguments and cannot be called later by name",
                           c.classInfo().name, operation),
               &c.gameObject());
    m = nullptr;
  }
  return m;
}

// A negative delay passes, as schedule() raises it to 0. NaN would survive that std::max and give
// a due time that no clock value reaches, so it is refused here.
bool validDelay(const Component& c, std::string_view operation, float delay) {
  if (!std::isnan(delay)) return true;
  Log::error(fmt::format("{}: call of '{}' refused: its delay is not a number", c.classInfo().name,
                         operation),
             &c.gameObject());
  return false;
}

bool validPeriod(const Component& c, std::string_view operation, float period) {
  // Zero has to be refused because schedule() takes a period of 0 to mean a single call.
  if (period > 0) return true;  // NaN fails too
  Log::error(fmt::format("{}: repeating call of '{}' refused: its period must be above 0, got {}",
                         c.classInfo().name, operation, period),
             &c.gameObject());
  return false;
}

// Sequences end when their object is deactivated, so none may begin on an inactive one.
bool canStartSequence(const Component& c) {
  if (c.gameObject().activeInHierarchy()) return true;
  Log::error(fmt::format("{}: cannot start a sequence while the object is inactive; activate it "
                         "first",
                         c.classInfo().name),
             &c.gameObject());
  return false;
}
}  // namespace

void Component::invoke(std::string_view operation, float delay) {
  if (!validDelay(*this, operation, delay)) return;
  if (const MethodInfo* m = delayedOperation(*this, operation)) schedule(*m, delay, 0);
}

void Component::invokeRepeating(std::string_view operation, float delay, float period) {
  if (!validPeriod(*this, operation, period) || !validDelay(*this, operation, delay)) return;
  if (const MethodInfo* m = delayedOperation(*this, operation)) schedule(*m, delay, period);
}

void Component::callLater(const MethodInfo& operation, float delay) {
  if (validDelay(*this, operation.name, delay)) schedule(operation, delay, 0);
}

void Component::callRepeatedly(const MethodInfo& operation, float delay, float period) {
  if (validPeriod(*this, operation.name, period) && validDelay(*this, operation.name, delay))
    schedule(operation, delay, period);
}

void Component::schedule(const MethodInfo& operation, float delay, float period) {
  World& w = world();
  // With gameTime 10, a delay of 2 falls due at 12 and a delay of -1 at 10.
  w.delayedCalls().schedule(*this, invokeEpoch_, operation, w.time.gameTime + std::max(delay, 0.0f),
                            period);
}

const MethodInfo* Component::declaredOperation(const MemberPointer& member, const ClassInfo& owner,
                                               std::string_view call) const {
  // Searches the object's actual class; `owner` only supplies the class name for the message.
  if (const MethodInfo* m = classInfo().findMethod(member)) return m;
  Log::error(fmt::format("{}.{} refused: the {} member function it was given is not declared as "
                         "an operation; declare it in {}::bind with b.method(\"Name\", &{}::Name)",
                         classInfo().name, call, owner.name, owner.name, owner.name),
             owner_);
  return nullptr;
}

void Component::cancelInvokes() {
  // Nothing is removed here: calls scheduled under the old epoch no longer match, while ones made
  // afterwards carry the new number and count as pending.
  ++invokeEpoch_;
}

bool Component::isInvoking(std::string_view operation) const {
  const MethodInfo* m = operation.empty() ? nullptr : classInfo().findMethod(operation);
  // An unknown name has to stop here, since a null m would ask hasPendingCall about any operation,
  // as an empty name does.
  if (!operation.empty() && !m) return false;
  return hasPendingCall(m);
}

bool Component::hasPendingCall(const MethodInfo* operation) const {
  return world().delayedCalls().has(*this, invokeEpoch_, operation);
}

void Component::startSequence(Routine routine) {
  if (destroyed_ || !canStartSequence(*this)) return;
  world().routines().start(*this, std::move(routine));
}

bool Component::startSequence(std::string_view operation) {
  const MethodInfo* m = classInfo().findMethod(operation);
  if (!m || !m->sequence || !m->params.empty()) {
    Log::error(fmt::format("{} has no sequence '{}' without arguments to start", classInfo().name,
                           operation),
               owner_);
    return false;
  }
  // Tested before the invoke, so the member function is not even called on an inactive object. The
  // bound closure starts the Routine it gets, so its empty result can be ignored.
  if (!canStartSequence(*this)) return false;
  m->invoke(this, {});
  return true;
}

void Component::stopSequences() {
  world().routines().stopAll(*this);
}

}  // namespace eng
