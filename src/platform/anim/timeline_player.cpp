/*
 * Runs tracks, activations and calls once along a shared time. Play arms a run, onFrame moves time
 * forward, writes the tracks and then fires the calls passed, and finish ends the run at the last
 * key or call, on Stop or on deactivation. time is open to outside writes, so lastTime_ remembers
 * the player's own last value to reveal a jump. playCount_ tells a restarted run from the one
 * whose calls are being fired.
 */
#include "platform/anim/timeline_player.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/anim/operation_call.h"
#include "platform/runtime/callback_guard.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER(eng::TimelinePlayer)

namespace eng {

void TimelinePlayer::bind(Binder<TimelinePlayer>& b) {
  b.field("tracks", &TimelinePlayer::tracks);
  b.field("activations", &TimelinePlayer::activations);
  b.field("calls", &TimelinePlayer::calls);
  b.field("playOnEnable", &TimelinePlayer::playOnEnable);
  b.field("time", &TimelinePlayer::time);
  b.field("stopped", &TimelinePlayer::stopped);
  b.method("Play", &TimelinePlayer::Play);
  b.method("Stop", &TimelinePlayer::Stop);
  b.method("isPlaying", &TimelinePlayer::isPlaying);
  b.method("duration", &TimelinePlayer::duration);
}

float TimelinePlayer::duration() const {
  // A call later than the last key prolongs the run, so it still fires before finish.
  float last = lastKeyTime(tracks, activations);
  for (const TimelineCall& c : calls) last = std::max(last, c.time);
  return last;
}

// Does nothing during a run. Otherwise it starts from whatever time holds, and a call at exactly
// that time fires.
void TimelinePlayer::Play() {
  if (playing_) return;
  playing_ = true;
  spanIncludesTime_ = true;
  lastTime_ = time;
  targetsResolved_ = false;  // resolved on the first frame, once the hierarchy exists
  ++playCount_;
}

void TimelinePlayer::Stop() {
  if (playing_) finish();
}

// The fields are reset before stopped is raised, so a listener that calls Play starts a new run
// from 0 s instead of meeting its early return.
void TimelinePlayer::finish() {
  playing_ = false;
  time = 0;
  lastTime_ = 0;
  stopped.raise(Ref<Component>(this));
}

// Scene data sets references before creation, while their targets are still alive.
void TimelinePlayer::onCreate() {
  references_.note(tracks, activations);
}

void TimelinePlayer::onActivate() {
  if (playOnEnable) Play();
}

void TimelinePlayer::onDeactivate() {
  Stop();
}

void TimelinePlayer::onFrame() {
  const float dt = world().time.scaledFrameTime;
  if (!playing_ || dt <= 0) return;
  if (!targetsResolved_) {
    std::vector<std::string> missing;
    targets_ = resolveTargets(gameObject(), tracks, activations, references_, missing);
    targetsResolved_ = true;
    for (const std::string& line : missing) Log::error("TimelinePlayer: " + line, &gameObject());
  }
  if (time != lastTime_) spanIncludesTime_ = true;  // `time` was written: a jump
  const float end = duration();
  const float from = time;
  // If time was written past the end, to falls below from: no call is due and the run finishes in
  // this frame.
  const float to = std::min(from + dt, end);
  std::vector<TimelineCall> due;
  for (const TimelineCall& c : calls)
    if ((c.time > from || (spanIncludesTime_ && c.time == from)) && c.time <= to) due.push_back(c);
  std::stable_sort(due.begin(), due.end(),
                   [](const TimelineCall& a, const TimelineCall& b) { return a.time < b.time; });
  // Both are stored before any callback runs, so a callback's write to time differs from lastTime_
  // and counts as a jump next frame.
  time = lastTime_ = to;
  spanIncludesTime_ = false;
  applyTracks(targets_, tracks, activations, to);
  // Calls and activation callbacks may stop, restart or deactivate this player.
  const uint64_t run = playCount_;
  for (const TimelineCall& c : due) {
    if (!playing_ || playCount_ != run) return;
    fireCall(c);
  }
  // Checked again because the last call, or applyTracks when no call was due, may have ended or
  // restarted the run.
  if (playing_ && playCount_ == run && to >= end) finish();
}

void TimelinePlayer::fireCall(const TimelineCall& call) {
  Component* target = call.target.get();
  if (!target) {
    Log::error(fmt::format("TimelinePlayer: the call of '{}' at {} s has no target (never set, "
                           "or destroyed); set its target to a live component",
                           call.operation, call.time),
               &gameObject());
    return;
  }
  const MethodInfo* m = target->classInfo().findMethod(call.operation);
  if (!m) {
    Log::error(fmt::format("TimelinePlayer: the call at {} s names '{}', which {} does not have; "
                           "fix the operation or the target",
                           call.time, call.operation, target->classInfo().name),
               &gameObject());
    return;
  }
  guarded(target, call.operation,
          [&] { callWithDataArgument(*target, *m, call.stringArg, call.floatArg); });
}

}  // namespace eng
