/*
 * Fills the animation structs from short argument lists so that tests can state a clip or timeline
 * in a few lines. Some builders assign members by name and leave the others at their defaults;
 * event, transition and call use positional braces, so their argument order must follow the
 * struct's member order.
 */
#pragma once
// Short builders for animation data in tests (g++ 12 warns on designated initialisers that leave
// fields out).
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/timeline_player.h"

// Tracks and activations stay empty; a test that needs them adds them to the result.
inline eng::AnimClip clip(std::string name, float length, bool loop = false,
                          std::vector<eng::AnimEvent> events = {}) {
  eng::AnimClip c;
  c.name = std::move(name);
  c.length = length;
  c.loop = loop;
  c.events = std::move(events);
  return c;
}

inline eng::AnimEvent event(float time, std::string operation, std::string stringArg = {},
                            float floatArg = 0) {
  return {time, std::move(operation), std::move(stringArg), floatArg};
}

// Sets the path only; a timeline test that wants an object reference assigns it afterwards.
inline eng::Track track(std::string target, eng::TrackProperty property,
                        std::vector<eng::Key> keys) {
  eng::Track t;
  t.target = std::move(target);
  t.property = property;
  t.keys = std::move(keys);
  return t;
}

inline eng::ActivationTrack activation(std::string target, std::vector<eng::ActivationKey> keys) {
  eng::ActivationTrack t;
  t.target = std::move(target);
  t.keys = std::move(keys);
  return t;
}

inline eng::AnimParameter parameter(std::string name, eng::AnimParameterType type) {
  eng::AnimParameter p;
  p.name = std::move(name);
  p.type = type;
  return p;
}

inline eng::AnimTransition transition(std::string from, std::string to, std::string parameter,
                                      eng::TransitionKind kind, float threshold = 0,
                                      bool boolValue = true) {
  return {std::move(from), std::move(to), std::move(parameter), kind, threshold, boolValue};
}

// A null target is accepted here, which lets a test build a call that has nothing to act on.
inline eng::TimelineCall call(float time, eng::Component* target, std::string operation,
                              std::string stringArg = {}) {
  return {time, target, std::move(operation), std::move(stringArg), 0};
}
