#pragma once
// Animation clip data: reflected records, so scene files carry clips inline. Used by the animator
// (its states) and, for tracks and activation tracks, by the timeline player.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/runtime/component.h"

namespace eng {

ENGINE_ENUM(TrackProperty, Position, Rotation, Scale)

// One keyframe. Rotation values are Euler angles in degrees, as Transform::eulerAngles reports.
struct Key {
  float time = 0;  // seconds from the start of the clip
  glm::vec3 value{0.0f};
  static void bind(RecordBinder<Key>& b) {
    b.field("time", &Key::time);
    b.field("value", &Key::value);
  }
};

// Animates one local transform property of the target, interpolating linearly between keys
// (rotation along the shortest arc).
struct Track {
  std::string target;      // path relative to the animated object ("Door/Hinge"); "" = the object
  Ref<GameObject> object;  // when set, used instead of `target`
  TrackProperty property = TrackProperty::Position;
  std::vector<Key> keys;
  static void bind(RecordBinder<Track>& b) {
    b.field("target", &Track::target);
    b.field("object", &Track::object).optional();
    b.field("property", &Track::property);
    b.field("keys", &Track::keys);
  }
};

struct ActivationKey {
  float time = 0;
  bool active = true;
  static void bind(RecordBinder<ActivationKey>& b) {
    b.field("time", &ActivationKey::time);
    b.field("active", &ActivationKey::active);
  }
};

// Sets the target's own active flag to the value of the latest key reached; before the first key
// the target is left alone.
struct ActivationTrack {
  std::string target;
  Ref<GameObject> object;
  std::vector<ActivationKey> keys;
  static void bind(RecordBinder<ActivationTrack>& b) {
    b.field("target", &ActivationTrack::target);
    b.field("object", &ActivationTrack::object).optional();
    b.field("keys", &ActivationTrack::keys);
  }
};

// Calls `operation` on every behaviour of the animated object that has it, when the clip passes
// `time`. An operation with one parameter receives stringArg (string) or floatArg (number, bool).
struct AnimEvent {
  float time = 0;
  std::string operation;
  std::string stringArg;
  float floatArg = 0;
  static void bind(RecordBinder<AnimEvent>& b) {
    b.field("time", &AnimEvent::time);
    b.field("operation", &AnimEvent::operation);
    b.field("stringArg", &AnimEvent::stringArg);
    b.field("floatArg", &AnimEvent::floatArg);
  }
};

struct AnimClip {
  std::string name;
  float length = 1;  // seconds
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<ActivationTrack> activations;
  std::vector<AnimEvent> events;
  static void bind(RecordBinder<AnimClip>& b) {
    b.field("name", &AnimClip::name);
    b.field("length", &AnimClip::length);
    b.field("loop", &AnimClip::loop);
    b.field("tracks", &AnimClip::tracks);
    b.field("activations", &AnimClip::activations);
    b.field("events", &AnimClip::events);
  }
};

}  // namespace eng
