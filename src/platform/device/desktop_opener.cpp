#include "platform/device/desktop_opener.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/runtime/log.h"

extern char** environ;

namespace eng {

bool openWithDesktop(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    Log::error(
        fmt::format("device: could not start xdg-open for {}: {}; install xdg-utils or "
                    "put xdg-open on PATH",
                    url, std::strerror(rc)));
    return false;
  }
  // The opener may take a while; reap it off the frame loop so it leaves no zombie.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}

}  // namespace eng
