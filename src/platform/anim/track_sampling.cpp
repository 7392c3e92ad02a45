/*
 * Turns clip tracks into object state at a chosen time. resolveTargets pairs each track with an
 * object, by reference or by path, and keeps the result at the track's own index. applyTracks then
 * walks those indexes, samples the keys and writes transforms first and active flags last. The
 * samplers share one search for the keys around a time, so they agree on what happens at and
 * between keys. Targets must be resolved before anything is applied, because applyTracks skips
 * entries that are empty.
 */
#include "platform/anim/track_sampling.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace eng {

namespace {

// The keys on either side of `time`: the latest at or before it and the earliest after it.
template <typename K>
struct Neighbours {
  const K* before = nullptr;
  const K* after = nullptr;
};

template <typename K>
Neighbours<K> neighbours(const std::vector<K>& keys, float time) {
  Neighbours<K> n;
  for (const K& k : keys) {
    if (k.time <= time) {
      // On equal times the last listed key wins here, while the strict test for `after` keeps the
      // first listed. With keys at 1, 2 and 2, time 1.5 blends towards the first key at 2, and
      // time 2 takes the second, which gives a clean jump.
      if (!n.before || k.time >= n.before->time) n.before = &k;
    } else if (!n.after || k.time < n.after->time) {
      n.after = &k;
    }
  }
  return n;
}

// Callers pass neighbours on both sides, so from <= time < to and the divisor is above zero. Time
// 1.5 between keys at 1 and 3 gives 0.25.
float fraction(float time, float from, float to) {
  return (time - from) / (to - from);
}

glm::quat eulerDegrees(const glm::vec3& degrees) {
  // Keys hold degrees, but glm builds a quaternion from Euler angles in radians.
  return glm::quat(glm::radians(degrees));
}

template <typename T>
void noteAll(const std::vector<T>& tracks, std::vector<bool>& referenced) {
  // The flags grow but are not shrunk or reset, so a track once seen with a live reference stays
  // marked after the reference reads empty. The resize also keeps every track index in range for
  // resolveTargets.
  referenced.resize(std::max(referenced.size(), tracks.size()), false);
  for (size_t i = 0; i < tracks.size(); ++i)
    if (tracks[i].object) referenced[i] = true;
}

template <typename T>
Ref<GameObject> resolveOne(GameObject& root, const T& track, bool referenced, const char* kind,
                           size_t index, std::vector<std::string>& missing) {
  if (GameObject* o = track.object.get()) return o;
  if (referenced) {
    missing.push_back(
        fmt::format("{} {}: its object reference is empty (the target was "
                    "destroyed); the track drives nothing",
                    kind, index));
    return {};
  }
  if (GameObject* o = findRelative(root, track.target)) return o;
  missing.push_back(fmt::format(
      "{} {} targets '{}', which is not an object below {}; fix the path (child names separated "
      "by '/', \"\" for the object itself) or set its object reference",
      kind, index, track.target, root.path()));
  return {};
}

template <typename T>
const T* at(const std::vector<T>& list, size_t index) {
  return index < list.size() ? &list[index] : nullptr;
}

}  // namespace

GameObject* findRelative(GameObject& root, std::string_view path) {
  GameObject* found = &root;
  while (found && !path.empty()) {
    size_t slash = path.find('/');
    // For "A/B" the first round finds A and leaves "B"; the second has no slash, so substr takes
    // the whole rest and the path becomes empty. A child that is not found makes `found` null,
    // which ends the loop.
    found = found->findChild(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return found;
}

glm::vec3 sampleVector(const std::vector<Key>& keys, float time) {
  Neighbours<Key> n = neighbours(keys, time);
  if (!n.before) return n.after ? n.after->value : glm::vec3(0.0f);
  if (!n.after) return n.before->value;
  return glm::mix(n.before->value, n.after->value, fraction(time, n.before->time, n.after->time));
}

glm::quat sampleRotation(const std::vector<Key>& keys, float time) {
  Neighbours<Key> n = neighbours(keys, time);
  if (!n.before) return eulerDegrees(n.after ? n.after->value : glm::vec3(0.0f));
  if (!n.after) return eulerDegrees(n.before->value);
  // Blending quaternions rather than angles takes 350 to 10 degrees on one axis through 0, not
  // back through 180. It also means keys at 0 and 360 degrees produce no turn.
  return glm::slerp(eulerDegrees(n.before->value), eulerDegrees(n.after->value),
                    fraction(time, n.before->time, n.after->time));
}

std::optional<bool> sampleActivation(const std::vector<ActivationKey>& keys, float time) {
  Neighbours<ActivationKey> n = neighbours(keys, time);
  // No value is different from false: applyTracks then leaves the object's active flag as it is.
  if (!n.before) return std::nullopt;
  return n.before->active;
}

void ReferenceMemo::note(const std::vector<Track>& trackList,
                         const std::vector<ActivationTrack>& activationList) {
  noteAll(trackList, tracks);
  noteAll(activationList, activations);
}

TrackTargets resolveTargets(GameObject& root, const std::vector<Track>& tracks,
                            const std::vector<ActivationTrack>& activations, ReferenceMemo& memo,
                            std::vector<std::string>& missing) {
  // This must run before the loops, which index the memo's flags by track number.
  memo.note(tracks, activations);
  TrackTargets targets;
  // An entry is pushed even when resolution fails, so that target indexes keep matching track
  // indexes.
  for (size_t i = 0; i < tracks.size(); ++i)
    targets.tracks.push_back(resolveOne(root, tracks[i], memo.tracks[i], "track", i, missing));
  for (size_t i = 0; i < activations.size(); ++i)
    targets.activations.push_back(
        resolveOne(root, activations[i], memo.activations[i], "activation track", i, missing));
  return targets;
}

void applyTracks(const TrackTargets& targets, const std::vector<Track>& tracks,
                 const std::vector<ActivationTrack>& activations, float time) {
  // The lists may have been edited since the targets were resolved; extra tracks wait for the
  // next resolution.
  for (size_t i = 0; i < targets.tracks.size(); ++i) {
    const Track* track = at(tracks, i);
    GameObject* target = targets.tracks[i].get();
    // A track without keys is skipped so the target keeps its own value; the sampler would return
    // zero, which would collapse a scale.
    if (!track || !target || track->keys.empty()) continue;
    Transform& t = target->transform();
    switch (track->property) {
      case TrackProperty::Position:
        t.localPosition = sampleVector(track->keys, time);
        break;
      case TrackProperty::Rotation:
        t.localRotation = sampleRotation(track->keys, time);
        break;
      case TrackProperty::Scale:
        t.localScale = sampleVector(track->keys, time);
        break;
    }
  }
  // Activation runs callbacks that may edit the clip data, so the changes are gathered first.
  std::vector<std::pair<Ref<GameObject>, bool>> changes;
  for (size_t i = 0; i < targets.activations.size(); ++i) {
    const ActivationTrack* track = at(activations, i);
    if (!track) continue;
    if (std::optional<bool> active = sampleActivation(track->keys, time))
      changes.emplace_back(targets.activations[i], *active);
  }
  // Each reference is looked up again because a callback from an earlier change may have destroyed
  // a later target. If two tracks drive the same object, the later track has the last word.
  for (const auto& [target, active] : changes)
    if (GameObject* o = target.get()) o->setActive(active);
}

float lastKeyTime(const std::vector<Track>& tracks,
                  const std::vector<ActivationTrack>& activations) {
  // Starting from 0 means keys with negative times cannot make the result negative.
  float last = 0;
  for (const Track& t : tracks)
    for (const Key& k : t.keys) last = std::max(last, k.time);
  for (const ActivationTrack& t : activations)
    for (const ActivationKey& k : t.keys) last = std::max(last, k.time);
  return last;
}

}  // namespace eng
