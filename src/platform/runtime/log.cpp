/*
 * Builds each log line, streams it to the sink if one is set, and keeps it until drained. The
 * three levels all go through append, which shares one LogState with drain and setSink.
 */
#include "platform/runtime/log.h"

#include <deque>

#include "platform/runtime/object.h"

namespace eng {
namespace {

struct LogState {
  std::deque<LogLine> kept;
  Log::Sink sink;
};

LogState& state() {
  static LogState s;
  return s;
}

void append(LogLevel level, std::string text, const GameObject* context) {
  LogLine line{level, context ? fmt::format("{}: {}", context->path(), text) : std::move(text)};
  LogState& s = state();
  // The sink must see the line before the move below empties it.
  if (s.sink) s.sink(line);
  // At the cap the oldest line makes room for the new one.
  if (s.kept.size() == Log::kMaxKeptLines) s.kept.pop_front();
  s.kept.push_back(std::move(line));
}

}  // namespace

void Log::info(std::string text, const GameObject* context) {
  append(LogLevel::Info, std::move(text), context);
}
void Log::warning(std::string text, const GameObject* context) {
  append(LogLevel::Warning, std::move(text), context);
}
void Log::error(std::string text, const GameObject* context) {
  append(LogLevel::Error, std::move(text), context);
}

std::vector<LogLine> Log::drain() {
  LogState& s = state();
  std::vector<LogLine> lines(std::make_move_iterator(s.kept.begin()),
                             std::make_move_iterator(s.kept.end()));
  // The strings were moved out, but their emptied lines would still be returned by the next drain.
  s.kept.clear();
  return lines;
}

void Log::setSink(Sink sink) {
  state().sink = std::move(sink);
}

}  // namespace eng
