#pragma once
// The console's view of the engine log: lines are collected as commands run, `log` prints the
// ones not yet printed, and with streaming on every line goes to the error stream as it comes.
#include <deque>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/runtime/log.h"

namespace app {

class LogReader {
 public:
  LogReader(std::ostream& err, bool stream);
  ~LogReader();  // stops streaming
  LogReader(const LogReader&) = delete;
  LogReader& operator=(const LogReader&) = delete;

  // Takes the engine's new lines; returns how many lines are unread afterwards.
  size_t collect();
  // Writes the unread lines to the error stream (unless they were streamed) and marks them read.
  void printUnread();
  // The lines not yet printed, oldest first, as of the last collect().
  const std::deque<eng::LogLine>& unread() const { return unread_; }
  // The error lines among the unread ones from position `mark` on (a count from collect()).
  std::vector<std::string> errorsSince(size_t mark) const;

  static std::string format(const eng::LogLine& line);

 private:
  std::ostream& err_;
  bool stream_;
  std::deque<eng::LogLine> unread_;
};

}  // namespace app
