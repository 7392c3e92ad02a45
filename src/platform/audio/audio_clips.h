#pragma once
// The named audio clips and their lengths, read from audio/clips.json in the world's scenes
// directory: {"clipName": lengthSeconds, ...}. Read on first use and again after the scenes
// directory changes.
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/runtime/world.h"

namespace eng {

class AudioClips : public WorldService {
 public:
  explicit AudioClips(World& world) : world_(world) {}

  // The clip's length in seconds, or nothing for an unknown clip (an error is logged the first
  // time each unknown name is asked for; `asker` is named in it).
  std::optional<float> length(const std::string& clip, const GameObject& asker);

 private:
  void loadIfStale();
  void load(const std::filesystem::path& file);

  World& world_;
  std::filesystem::path loadedFrom_;
  std::unordered_map<std::string, float> lengths_;
  std::unordered_set<std::string> reported_;
};

}  // namespace eng
