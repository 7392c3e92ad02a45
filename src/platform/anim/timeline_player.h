#pragma once
// Plays one timeline on scaled game time: transform and activation tracks whose targets are object
// references or paths relative to the player's object, and operation calls at set times.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/anim_clip.h"
#include "platform/anim/track_sampling.h"
#include "platform/runtime/event_list.h"

namespace eng {

// Calls `operation` on `target` once when the timeline passes `time`. An operation with one
// parameter receives stringArg (string) or floatArg (number, bool).
struct TimelineCall {
  float time = 0;
  Ref<Component> target;
  std::string operation;
  std::string stringArg;
  float floatArg = 0;
  static void bind(RecordBinder<TimelineCall>& b) {
    b.field("time", &TimelineCall::time);
    b.field("target", &TimelineCall::target);
    b.field("operation", &TimelineCall::operation);
    b.field("stringArg", &TimelineCall::stringArg);
    b.field("floatArg", &TimelineCall::floatArg);
  }
};

class TimelinePlayer : public Component {
  ENGINE_CLASS(TimelinePlayer, Component)

  std::vector<Track> tracks;
  std::vector<ActivationTrack> activations;
  std::vector<TimelineCall> calls;
  bool playOnEnable = false;
  // Seconds into the timeline. Writing it while playing jumps there: calls in between are skipped,
  // calls at the new time are made.
  float time = 0;
  // Raised with a reference to this player when it plays out or is stopped.
  EventList stopped;

  // Starts playing from `time`; does nothing while already playing.
  void Play();
  // Stops, resets `time` to 0 and raises `stopped`; does nothing when not playing.
  void Stop();
  bool isPlaying() const { return playing_; }
  // The latest key or call time.
  float duration() const;

  static void bind(Binder<TimelinePlayer>& b);

 protected:
  void onCreate() override;
  void onActivate() override;
  void onDeactivate() override;
  void onFrame() override;

 private:
  void fireCall(const TimelineCall& call);
  void finish();

  bool playing_ = false;
  bool spanIncludesTime_ = true;  // the next advance includes `time` itself
  float lastTime_ = 0;            // `time` as this player left it; another value means a jump
  bool targetsResolved_ = false;
  TrackTargets targets_;
  ReferenceMemo references_;
  uint64_t playCount_ = 0;  // bumped by Play; pending calls of an older run stop
};

}  // namespace eng
