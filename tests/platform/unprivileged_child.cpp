/*
 * Runs a test body in a forked child that has given up root, and carries its failure text back to
 * the parent through a pipe. The child leaves through _exit, so it never returns into the test
 * runner it was copied from. An empty result means success, so problems in the setup are reported
 * as text as well.
 */
#include "unprivileged_child.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace test_support {

namespace {

constexpr uid_t kNobody = 65534;

std::string dropPrivileges() {
  if (::geteuid() != 0) return {};
  // The order matters: groups and gid go first, because once the uid is dropped the process may no
  // longer change them.
  if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
      ::setresuid(kNobody, kNobody, kNobody) != 0)
    return std::string("cannot become the user nobody: ") + std::strerror(errno);
  return {};
}

}  // namespace

std::string runUnprivileged(const std::function<std::string()>& body) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return std::string("pipe: ") + std::strerror(errno);
  const pid_t child = ::fork();
  if (child < 0) return std::string("fork: ") + std::strerror(errno);
  if (child == 0) {
    ::close(pipeEnds[0]);
    std::string failures = dropPrivileges();
    if (failures.empty()) failures = body();
    // A write to a pipe may take only part of the text, so the loop goes on from where the last
    // one stopped.
    for (size_t written = 0; written < failures.size();) {
      const ssize_t n = ::write(pipeEnds[1], failures.data() + written, failures.size() - written);
      if (n <= 0) break;
      written += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  std::string failures;
  char buffer[4096];
  // Reading ends once the child's write end is closed. It comes before waitpid because a child
  // with more text than the pipe holds would block while the parent waited for it.
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    failures.append(buffer, static_cast<size_t>(n));
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status)) failures += "\nthe child process did not exit normally";
  return failures;
}

bool canWrite(const std::filesystem::path& file) {
  // Without O_CREAT a missing file counts as not writable and is not created by the check.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool canCreateIn(const std::filesystem::path& folder) {
  const std::filesystem::path probe = folder / ".write-probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

}  // namespace test_support
