/*
 * Answers clip length queries from a table that is filled from JSON on demand. Each query first
 * compares the current file path with the last one tried and reads again only if they differ, so
 * edits to a file at the same path are not picked up. Problems with the whole file leave the table
 * empty, while a bad entry is left out alone; both are logged, and queries for the affected names
 * return nothing.
 */
#include "platform/audio/audio_clips.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/scene/json.h"
#include "platform/scene/scene_files.h"

namespace eng {

namespace {
// Passed to fmt as an argument, not as a format string, so its braces are printed as they stand.
constexpr const char* kFormatHint = R"(write it as {"clipName": lengthSeconds, ...})";

// A value as it reads in the file, for messages.
std::string shown(const json::Value& v) {
  switch (v.kind()) {
    case json::Value::Kind::String:
      return fmt::format("\"{}\"", v.asString());
    case json::Value::Kind::Number:
      return fmt::format("{}", v.asNumber());
    case json::Value::Kind::Bool:
      return v.asBool() ? "true" : "false";
    // Null, arrays and objects are shown by the name of their kind rather than their content.
    default:
      return json::Value::kindName(v.kind());
  }
}
}  // namespace

void AudioClips::loadIfStale() {
  // The clip list sits with the scenes, wherever the program put them.
  std::filesystem::path file = SceneFiles::of(world_).directory() / "audio" / "clips.json";
  if (file == loadedFrom_) return;
  // Recorded before loading, so a missing or broken file is reported once and not read again on
  // every query.
  loadedFrom_ = file;
  lengths_.clear();
  // A name unknown in the old file is reported afresh if the new one lacks it too.
  reported_.clear();
  load(file);
}

void AudioClips::load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::error(fmt::format("audio clips: cannot read {}; {}", file.string(), kFormatHint));
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto parsed = json::parse(text.str());
  if (const auto* error = std::get_if<json::ParseError>(&parsed)) {
    Log::error(fmt::format("audio clips: {}:{}:{}: not valid JSON: {}; {}", file.string(),
                           error->position.line, error->position.column, error->message,
                           kFormatHint));
    return;
  }
  const json::Value& clips = std::get<json::Document>(parsed).root();
  if (!clips.isObject()) {
    Log::error(fmt::format("audio clips: {}:{}:{}: holds a {}, not an object; {}", file.string(),
                           clips.position().line, clips.position().column,
                           json::Value::kindName(clips.kind()), kFormatHint));
    return;
  }
  for (const json::Value::Member& clip : clips.members()) {
    const json::Value& length = clip.value;
    // Written as !(x > 0) so that NaN is refused along with zero and negative numbers.
    if (!length.isNumber() || !(length.asNumber() > 0)) {
      Log::error(fmt::format(
          "audio clips: {}:{}:{}: clip \"{}\" has length {}; give its length as a number of "
          "seconds above 0",
          file.string(), length.position().line, length.position().column, clip.key,
          shown(length)));
      continue;
    }
    lengths_[std::string(clip.key)] = static_cast<float>(length.asNumber());
  }
}

std::optional<float> AudioClips::length(const std::string& clip, const GameObject& asker) {
  loadIfStale();
  if (auto it = lengths_.find(clip); it != lengths_.end()) return it->second;
  // insert reports true only when the name was not yet in the set, which limits the log to one
  // line per name and loaded file.
  if (reported_.insert(clip).second)
    Log::error(
        fmt::format("audio: {} wants clip \"{}\", which {} does not name; add it there with "
                    "its length in seconds",
                    asker.path(), clip, loadedFrom_.string()));
  return std::nullopt;
}

}  // namespace eng
