#pragma once
// Plays named clips (its states) on its object, on scaled game time, and switches between them when
// a transition's parameter condition holds.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/anim_clip.h"
#include "platform/anim/track_sampling.h"

namespace eng {
ENGINE_ENUM(AnimParameterType, Bool, Float, Trigger)
ENGINE_ENUM(TransitionKind, Bool, Trigger, FloatGreater, FloatLess)

// A named parameter. A trigger is a bool that the transition it fires resets.
struct AnimParameter {
  std::string name;
  AnimParameterType type = AnimParameterType::Bool;
  bool boolValue = false;  // Bool and Trigger
  float floatValue = 0;    // Float
  static void bind(RecordBinder<AnimParameter>& b) {
    b.field("name", &AnimParameter::name);
    b.field("type", &AnimParameter::type);
    b.field("boolValue", &AnimParameter::boolValue);
    b.field("floatValue", &AnimParameter::floatValue);
  }
};

// Switches from state `from` ("" = any other state) to `to` when the condition on `parameter`
// holds: Bool: it equals boolValue; Trigger: it is set (and is reset); FloatGreater / FloatLess:
// it is above / below threshold.
struct AnimTransition {
  std::string from;
  std::string to;
  std::string parameter;
  TransitionKind kind = TransitionKind::Bool;
  float threshold = 0;
  bool boolValue = true;
  static void bind(RecordBinder<AnimTransition>& b) {
    b.field("from", &AnimTransition::from);
    b.field("to", &AnimTransition::to);
    b.field("parameter", &AnimTransition::parameter);
    b.field("kind", &AnimTransition::kind);
    b.field("threshold", &AnimTransition::threshold);
    b.field("boolValue", &AnimTransition::boolValue);
  }
};

class Animator : public Component {
  ENGINE_CLASS(Animator, Component)

  std::vector<AnimClip> states;
  std::string defaultState;  // played on each activation; "" = the first state
  std::vector<AnimParameter> parameters;
  std::vector<AnimTransition> transitions;
  float speed = 1;  // clip seconds per scaled second; 0 (or below) holds the animation

  // Starts a state from its beginning (again, if it is the current one).
  void Play(const std::string& state);
  void SetBool(const std::string& name, bool value);
  void SetFloat(const std::string& name, float value);
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetBool(const std::string& name) const;  // Bool, or whether a Trigger is set
  float GetFloat(const std::string& name) const;
  std::string currentState() const;          // "" when no state plays
  float stateTime() const { return time_; }  // seconds into the current state's clip

  static void bind(Binder<Animator>& b);

 protected:
  void onCreate() override;
  void onActivate() override;
  void onFirstFrame() override;
  void onFrame() override;

 private:
  const AnimClip* clip() const;
  int stateIndex(std::string_view name) const;
  void enterState(int index);
  AnimParameter* parameter(std::string_view name, AnimParameterType type, const char* operation);
  const AnimParameter* findParameter(std::string_view name) const;
  bool conditionHolds(const AnimTransition& t) const;
  void takeTransition();
  void advance(const AnimClip& c, float dt, std::vector<AnimEvent>& due);
  void fireEvent(const AnimEvent& e);
  void validate() const;

  int state_ = -1;
  float time_ = 0;
  bool spanIncludesTime_ = true;  // the next advance includes time_ itself (a fresh pass)
  bool finished_ = false;         // a non-looping clip reached its end and wrote its last pose
  bool targetsResolved_ = false;
  TrackTargets targets_;
  std::vector<ReferenceMemo> references_;  // index = state index
  uint64_t playCount_ = 0;  // bumped by every state entry; pending events of an older one stop
};

}  // namespace eng
