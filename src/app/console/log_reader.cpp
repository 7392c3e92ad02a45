/*
 * Moves engine log lines into a queue of unread ones, which stays until printUnread() empties it.
 * With streaming on, a sink writes lines as they arrive, and the queue still serves checks.
 */
#include "app/console/log_reader.h"

#include <ostream>

namespace app {

LogReader::LogReader(std::ostream& err, bool stream) : err_(err), stream_(stream) {
  eng::Log::drain();  // lines from before the console started are not its to print
  // The sink captures this, so the destructor must remove it before the reader goes away.
  if (stream_)
    eng::Log::setSink([this](const eng::LogLine& line) { err_ << format(line) << '\n'; });
}

LogReader::~LogReader() {
  if (stream_) eng::Log::setSink(nullptr);
}

size_t LogReader::collect() {
  for (eng::LogLine& line : eng::Log::drain()) {
    // At the limit the oldest line gives way to the new one.
    if (unread_.size() == eng::Log::kMaxKeptLines) unread_.pop_front();
    unread_.push_back(std::move(line));
  }
  return unread_.size();
}

void LogReader::printUnread() {
  collect();
  // Streamed lines were already written, so they are only cleared here.
  if (!stream_)
    for (const eng::LogLine& line : unread_) err_ << format(line) << '\n';
  unread_.clear();
}

std::vector<std::string> LogReader::errorsSince(size_t mark) const {
  std::vector<std::string> errors;
  for (size_t i = mark; i < unread_.size(); ++i)
    if (unread_[i].error()) errors.push_back(unread_[i].text);
  return errors;
}

std::string LogReader::format(const eng::LogLine& line) {
  switch (line.level) {
    case eng::LogLevel::Info:
      return "[log] " + line.text;
    case eng::LogLevel::Warning:
      return "[log warning] " + line.text;
    case eng::LogLevel::Error:
      return "[log error] " + line.text;
  }
  return line.text;
}

}  // namespace app
