#pragma once
// A console command that failed; the message says what was wrong and how to fix it. The console
// adds the script name and line.
#include <stdexcept>

namespace app {

struct ConsoleError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace app
