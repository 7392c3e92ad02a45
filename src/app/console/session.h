#pragma once
// What console commands work on: the world, the options, the error stream and the log.
#include <functional>
#include <iosfwd>
#include <string>

#include "app/console/log_reader.h"

namespace eng {
class World;
}

namespace app {

struct ConsoleOptions {
  float frameTime = 1.0f / 60.0f;  // real seconds per frame
  bool streamLog = false;          // engine log lines go to the error stream as they come
  // Draws the game and writes it to the file (throws saying why not); empty without a window.
  std::function<void(const std::string& path)> screenshot = nullptr;
};

struct Session {
  Session(eng::World& w, const ConsoleOptions& o, std::ostream& e)
      : world(w), options(o), err(e), log(e, o.streamLog) {}

  eng::World& world;
  ConsoleOptions options;
  std::ostream& err;
  LogReader log;
};

}  // namespace app
