#pragma once
// Evaluating clip tracks at a time and writing the result into the scene: shared by the animator
// and the timeline player.
#include <optional>
#include <string>
#include <vector>

#include "platform/anim/anim_clip.h"

namespace eng {

// The object a path names relative to `root`: "" is root itself, "A/B" its child B of child A.
GameObject* findRelative(GameObject& root, std::string_view path);

// Linear interpolation between the keys around `time`, clamped to the first and last key. Keys
// need not be in time order. Empty `keys` give zero.
glm::vec3 sampleVector(const std::vector<Key>& keys, float time);
// As sampleVector, for Euler-degree keys, along the shortest arc between neighbouring keys.
glm::quat sampleRotation(const std::vector<Key>& keys, float time);
// The value of the latest key at or before `time`; nothing before the first key.
std::optional<bool> sampleActivation(const std::vector<ActivationKey>& keys, float time);

// Which tracks name their target by object reference. A reference reads empty both when never set
// and when its target was destroyed; once a track has been seen with a live reference, it keeps to
// that reference (driving nothing after the target is gone) instead of falling back to its path.
struct ReferenceMemo {
  std::vector<bool> tracks;
  std::vector<bool> activations;
  void note(const std::vector<Track>& tracks, const std::vector<ActivationTrack>& activations);
};

// The objects a clip's tracks drive, resolved once when it starts playing.
struct TrackTargets {
  std::vector<Ref<GameObject>> tracks;       // index = track index; empty when unresolved
  std::vector<Ref<GameObject>> activations;  // index = activation track index
};

// Resolves each track's object reference, or else its path relative to `root` (unless `memo` says
// it uses a reference). Notes live references in `memo`. Adds one line to `missing` per track whose
// target does not resolve.
TrackTargets resolveTargets(GameObject& root, const std::vector<Track>& tracks,
                            const std::vector<ActivationTrack>& activations, ReferenceMemo& memo,
                            std::vector<std::string>& missing);

// Writes every track's value at `time` into its target's local transform or active flag.
void applyTracks(const TrackTargets& targets, const std::vector<Track>& tracks,
                 const std::vector<ActivationTrack>& activations, float time);

// The latest key time of all tracks (0 when there are none).
float lastKeyTime(const std::vector<Track>& tracks,
                  const std::vector<ActivationTrack>& activations);

}  // namespace eng
