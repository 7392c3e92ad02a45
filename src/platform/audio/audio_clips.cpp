#include "platform/audio/audio_clips.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/scene/scene_library.h"

namespace eng {

namespace {
constexpr const char* kFormatHint = R"(write it as {"clipName": lengthSeconds, ...})";
}

void AudioClips::loadIfStale() {
  std::filesystem::path file = world_.scenes().library().directory() / "audio" / "clips.json";
  if (file == loadedFrom_) return;
  loadedFrom_ = file;
  lengths_.clear();
  reported_.clear();
  load(file);
}

void AudioClips::load(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) {
    Log::error(fmt::format("audio clips: cannot read {}; {}", file.string(), kFormatHint));
    return;
  }
  nlohmann::json clips;
  try {
    clips = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    Log::error(fmt::format("audio clips: {} is not valid JSON ({}); {}", file.string(), e.what(),
                           kFormatHint));
    return;
  }
  if (!clips.is_object()) {
    Log::error(fmt::format("audio clips: {} holds a {}, not an object; {}", file.string(),
                           clips.type_name(), kFormatHint));
    return;
  }
  for (const auto& [name, length] : clips.items()) {
    if (!length.is_number() || !(length.get<double>() > 0)) {
      Log::error(
          fmt::format("audio clips: {}: clip \"{}\" has length {}; give its length as a "
                      "number of seconds above 0",
                      file.string(), name, length.dump()));
      continue;
    }
    lengths_[name] = length.get<float>();
  }
}

std::optional<float> AudioClips::length(const std::string& clip, const GameObject& asker) {
  loadIfStale();
  if (auto it = lengths_.find(clip); it != lengths_.end()) return it->second;
  if (reported_.insert(clip).second)
    Log::error(
        fmt::format("audio: {} wants clip \"{}\", which {} does not name; add it there with "
                    "its length in seconds",
                    asker.path(), clip, loadedFrom_.string()));
  return std::nullopt;
}

}  // namespace eng
