/*
 * Each frame with time passing, onFrame lets takeTransition pick a state, resolves the targets of
 * a freshly entered one, advances the clip time, writes the pose and then fires the events passed.
 * Every change of state goes through enterState, which restarts the clip time and bumps
 * playCount_, the number that tells a running event loop its state is over. The parameter setters
 * only store values, which the next such frame reads. states and references_ share one index.
 */
#include "platform/anim/animator.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/anim/operation_call.h"
#include "platform/runtime/callback_guard.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER(eng::Animator)

namespace eng {

namespace {

const char* typeName(AnimParameterType type) {
  return engineEnumNames(type)[static_cast<int>(type)].c_str();
}

AnimParameterType parameterTypeFor(TransitionKind kind) {
  switch (kind) {
    case TransitionKind::Bool:
      return AnimParameterType::Bool;
    case TransitionKind::Trigger:
      return AnimParameterType::Trigger;
    case TransitionKind::FloatGreater:
    case TransitionKind::FloatLess:
      return AnimParameterType::Float;
  }
  return AnimParameterType::Bool;
}

// Events in the clip span (from, to], or [from, to] when `includeFrom`, in time order.
void collectEvents(const AnimClip& c, float from, float to, bool includeFrom,
                   std::vector<AnimEvent>& due) {
  // Sorting starts at this entry, so events of an earlier loop pass stay ahead: 0.9 s of one pass
  // must precede 0.1 s of the next.
  size_t first = due.size();
  for (const AnimEvent& e : c.events)
    if ((e.time > from || (includeFrom && e.time == from)) && e.time <= to) due.push_back(e);
  std::stable_sort(due.begin() + static_cast<std::ptrdiff_t>(first), due.end(),
                   [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
}

// Gives a const pointer for a const vector and a mutable one otherwise. With duplicate names the
// first entry wins.
template <typename Parameters>
auto* byName(Parameters& parameters, std::string_view name) {
  for (auto& p : parameters)
    if (p.name == name) return &p;
  return static_cast<decltype(&parameters.front())>(nullptr);
}

}  // namespace

void Animator::bind(Binder<Animator>& b) {
  b.field("states", &Animator::states);
  b.field("defaultState", &Animator::defaultState);
  b.field("parameters", &Animator::parameters);
  b.field("transitions", &Animator::transitions);
  b.field("speed", &Animator::speed);
  b.method("Play", &Animator::Play);
  b.method("SetBool", &Animator::SetBool);
  b.method("SetFloat", &Animator::SetFloat);
  b.method("SetTrigger", &Animator::SetTrigger);
  b.method("ResetTrigger", &Animator::ResetTrigger);
  b.method("GetBool", &Animator::GetBool);
  b.method("GetFloat", &Animator::GetFloat);
  b.method("currentState", &Animator::currentState);
  b.method("stateTime", &Animator::stateTime);
}

// ---- states ----

const AnimClip* Animator::clip() const {
  // state_ is -1 until a state is entered, and can be stale if states has shrunk. The pointer
  // refers into states, so reallocating that vector invalidates it.
  return state_ >= 0 && state_ < static_cast<int>(states.size()) ? &states[state_] : nullptr;
}

int Animator::stateIndex(std::string_view name) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

std::string Animator::currentState() const {
  const AnimClip* c = clip();
  return c ? c->name : std::string();
}

void Animator::enterState(int index) {
  state_ = index;
  time_ = 0;
  // Makes the first advance take [0, to], so an event at 0 s is not skipped.
  spanIncludesTime_ = true;
  finished_ = false;
  targetsResolved_ = false;  // resolved on the state's first frame, once the hierarchy exists
  ++playCount_;
}

// An unknown name is logged and the state already playing goes on untouched.
void Animator::Play(const std::string& state) {
  int index = stateIndex(state);
  if (index < 0) {
    std::string names;
    for (const AnimClip& c : states) names += (names.empty() ? "'" : ", '") + c.name + "'";
    Log::error(fmt::format("Animator.Play: there is no state '{}' (states: {}); add a clip of "
                           "that name to states or fix the name",
                           state, names.empty() ? "none" : names),
               &gameObject());
    return;
  }
  enterState(index);
}

// Scene data sets references before creation, while their targets are still alive.
void Animator::onCreate() {
  references_.resize(states.size());
  for (size_t i = 0; i < states.size(); ++i)
    references_[i].note(states[i].tracks, states[i].activations);
}

// Each activation restarts the chosen state. If defaultState names no state, state_ keeps its
// value, -1 on a first activation, and nothing plays until a state is entered.
void Animator::onActivate() {
  if (states.empty()) return;
  if (defaultState.empty()) {
    enterState(0);
  } else {
    Play(defaultState);
  }
}

// ---- parameters ----

const AnimParameter* Animator::findParameter(std::string_view name) const {
  return byName(parameters, name);
}

// Shared lookup of the setters: it returns null after logging, so a wrong name or type changes
// nothing. Bool and Trigger count as different types although both store boolValue.
AnimParameter* Animator::parameter(std::string_view name, AnimParameterType type,
                                   const char* operation) {
  AnimParameter* p = byName(parameters, name);
  if (p && p->type == type) return p;
  if (p) {
    Log::error(fmt::format("Animator.{}: parameter '{}' is a {}, not a {}; use the {} operations "
                           "or change its type in parameters",
                           operation, name, typeName(p->type), typeName(type), typeName(p->type)),
               &gameObject());
  } else {
    Log::error(fmt::format("Animator.{}: there is no parameter '{}'; declare it in parameters "
                           "(type {}) or fix the name",
                           operation, name, typeName(type)),
               &gameObject());
  }
  return nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (AnimParameter* p = parameter(name, AnimParameterType::Bool, "SetBool")) p->boolValue = value;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (AnimParameter* p = parameter(name, AnimParameterType::Float, "SetFloat"))
    p->floatValue = value;
}

// The flag stays set across frames until a transition consumes it or ResetTrigger clears it;
// setting it twice before then counts once.
void Animator::SetTrigger(const std::string& name) {
  if (AnimParameter* p = parameter(name, AnimParameterType::Trigger, "SetTrigger"))
    p->boolValue = true;
}

void Animator::ResetTrigger(const std::string& name) {
  if (AnimParameter* p = parameter(name, AnimParameterType::Trigger, "ResetTrigger"))
    p->boolValue = false;
}

bool Animator::GetBool(const std::string& name) const {
  const AnimParameter* p = findParameter(name);
  if (p && p->type != AnimParameterType::Float) return p->boolValue;
  Log::error(fmt::format("Animator.GetBool: there is no Bool or Trigger parameter '{}'; declare "
                         "it in parameters or fix the name",
                         name),
             &gameObject());
  return false;
}

float Animator::GetFloat(const std::string& name) const {
  const AnimParameter* p = findParameter(name);
  if (p && p->type == AnimParameterType::Float) return p->floatValue;
  Log::error(fmt::format("Animator.GetFloat: there is no Float parameter '{}'; declare it in "
                         "parameters or fix the name",
                         name),
             &gameObject());
  return 0;
}

// ---- transitions ----

bool Animator::conditionHolds(const AnimTransition& t) const {
  const AnimParameter* p = findParameter(t.parameter);
  if (!p || p->type != parameterTypeFor(t.kind)) return false;  // reported by validate()
  switch (t.kind) {
    case TransitionKind::Bool:
      return p->boolValue == t.boolValue;
    case TransitionKind::Trigger:
      return p->boolValue;
    // Both comparisons are strict: with threshold 0.5, a value of exactly 0.5 satisfies neither
    // FloatGreater nor FloatLess.
    case TransitionKind::FloatGreater:
      return p->floatValue > t.threshold;
    case TransitionKind::FloatLess:
      return p->floatValue < t.threshold;
  }
  return false;
}

// Takes at most one transition per call, the first in list order that applies, so list order is
// priority. Going from A through B to C therefore needs two frames.
void Animator::takeTransition() {
  const std::string current = currentState();
  for (const AnimTransition& t : transitions) {
    if (!t.from.empty() && t.from != current) continue;
    int to = stateIndex(t.to);
    // Skipping the current state matters for an empty from: a Bool condition that stays true would
    // otherwise restart its target every frame.
    if (to < 0 || to == state_ || !conditionHolds(t)) continue;
    // Reset only when the transition is taken, so a trigger with no applicable transition waits.
    // conditionHolds has just found this entry by the same lookup, so the pointer is not null.
    if (t.kind == TransitionKind::Trigger) byName(parameters, t.parameter)->boolValue = false;
    enterState(to);
    return;
  }
}

// ---- playing ----

void Animator::advance(const AnimClip& c, float dt, std::vector<AnimEvent>& due) {
  // time_ stops at the end of the clip, or at 0 s for a length of 0 or less. A looping clip of
  // such a length must come here too, as the loop below would never use up its time.
  if (!c.loop || c.length <= 0) {
    float to = std::min(time_ + dt, std::max(c.length, 0.0f));
    collectEvents(c, time_, to, spanIncludesTime_, due);
    time_ = to;
    spanIncludesTime_ = false;
    return;
  }
  // A looping clip passes its end once per loop; every pass fires its events once.
  float remaining = dt;
  // With length 1, time_ 0.75 and dt 0.5, the first pass collects (0.75, 1] and leaves 0.25; the
  // second collects [0, 0.25] and stops there. Landing exactly on the end leaves time_ at 0 with
  // the start still due, so events at 0 s fire on the next advance.
  while (true) {
    float to = time_ + remaining;
    if (to < c.length) {
      collectEvents(c, time_, to, spanIncludesTime_, due);
      time_ = to;
      spanIncludesTime_ = false;
      return;
    }
    collectEvents(c, time_, c.length, spanIncludesTime_, due);
    remaining = to - c.length;
    time_ = 0;
    spanIncludesTime_ = true;
    if (remaining <= 0) return;
  }
}

void Animator::onFrame() {
  float dt = world().time.scaledFrameTime * speed;
  if (dt <= 0) return;  // paused: no transitions, poses or events
  // Comes before clip() is read and before the finished_ check, so a clip that has ended can still
  // be left, and the new state advances in the same frame.
  takeTransition();
  const AnimClip* c = clip();
  if (!c) return;
  if (!targetsResolved_) {
    std::vector<std::string> missing;
    // States added after creation have no memo yet; without this, references_[state_] would be out
    // of range.
    if (references_.size() < states.size()) references_.resize(states.size());
    targets_ =
        resolveTargets(gameObject(), c->tracks, c->activations, references_[state_], missing);
    targetsResolved_ = true;
    for (const std::string& line : missing)
      Log::error(fmt::format("Animator state '{}': {}", c->name, line), &gameObject());
  }
  if (finished_) return;  // a finished clip holds its last pose without rewriting it
  // Holds copies, so an operation that changes states cannot invalidate the events still to fire.
  std::vector<AnimEvent> due;
  advance(*c, dt, due);
  finished_ = !c->loop && time_ >= c->length;
  // The pose comes before the events, so their operations see the object where this frame puts it.
  applyTracks(targets_, c->tracks, c->activations, time_);
  // Events may switch states, disable this animator or deactivate its object.
  const uint64_t play = playCount_;
  for (const AnimEvent& e : due) {
    if (playCount_ != play || !isActiveAndEnabled()) break;
    fireEvent(e);
  }
}

void Animator::fireEvent(const AnimEvent& e) {
  std::vector<Ref<Component>> behaviours;
  // References are gathered first because an operation may add or destroy components, which would
  // disturb a loop over components() itself.
  for (const auto& c : gameObject().components()) behaviours.emplace_back(c.get());
  bool found = false;
  for (const Ref<Component>& ref : behaviours) {
    Component* c = ref.get();
    if (!c || c->destroyed()) continue;
    const MethodInfo* m = c->classInfo().findMethod(e.operation);
    if (!m) continue;
    found = true;
    // callWithDataArgument throws ValueError when the operation's parameters do not fit the event
    // data, hence the guarded call.
    guarded(c, e.operation, [&] { callWithDataArgument(*c, *m, e.stringArg, e.floatArg); });
  }
  if (!found)
    Log::error(fmt::format("Animator state '{}': no behaviour on this object has the operation "
                           "'{}' for the event at {} s; add the operation or fix the event",
                           currentState(), e.operation, e.time),
               &gameObject());
}

// ---- checks ----

void Animator::onFirstFrame() {
  validate();
}

// Only logs and corrects nothing. takeTransition skips broken transitions silently on every frame,
// so this is where they are reported.
void Animator::validate() const {
  auto error = [this](const std::string& text) { Log::error("Animator: " + text, &gameObject()); };
  for (const AnimClip& c : states) {
    if (c.loop && c.length <= 0)
      error(fmt::format("state '{}' loops but its length is {}; give it a length above 0 s", c.name,
                        c.length));
    for (const AnimEvent& e : c.events)
      if (e.time < 0 || e.time > c.length)
        error(
            fmt::format("state '{}': the event '{}' at {} s lies outside the clip (0 to {} s) "
                        "and never fires; move it inside",
                        c.name, e.operation, e.time, c.length));
  }
  for (const AnimTransition& t : transitions) {
    std::string where = fmt::format("transition '{}' -> '{}'", t.from, t.to);
    if (!t.from.empty() && stateIndex(t.from) < 0)
      error(fmt::format("{}: there is no state '{}'; fix its from", where, t.from));
    if (stateIndex(t.to) < 0)
      error(fmt::format("{}: there is no state '{}'; fix its to", where, t.to));
    const AnimParameter* p = findParameter(t.parameter);
    AnimParameterType wanted = parameterTypeFor(t.kind);
    if (!p || p->type != wanted)
      error(fmt::format("{}: needs a {} parameter '{}' in parameters; declare it or fix the name",
                        where, typeName(wanted), t.parameter));
  }
}

}  // namespace eng
