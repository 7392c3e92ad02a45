#pragma once
// The engine log: plain, warning and error lines, optionally naming the object they concern.
// Lines are kept until drained (the console's `log`) and may also be streamed as they come.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

namespace eng {

class GameObject;

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;  // already prefixed with the context object's path, when there was one
  bool error() const { return level == LogLevel::Error; }
};

class Log {
 public:
  using Sink = std::function<void(const LogLine&)>;

  static void info(std::string text, const GameObject* context = nullptr);
  // Something odd that the game carries on past (a call it ignores); not an error.
  static void warning(std::string text, const GameObject* context = nullptr);
  static void error(std::string text, const GameObject* context = nullptr);

  // Lines since the last drain, oldest first.
  static std::vector<LogLine> drain();
  // Streams every new line to `sink` as well (nullptr stops streaming).
  static void setSink(Sink sink);
  // Lines kept while nobody drains are capped so a long headless run cannot grow without bound.
  static constexpr size_t kMaxKeptLines = 100000;
};

}  // namespace eng
