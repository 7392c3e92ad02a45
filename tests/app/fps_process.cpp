/*
 * Runs a program to its end and hands back its exit code, standard output and standard error. The
 * public functions differ only in which binary and environment they choose; they all end in spawn,
 * which passes the three streams through files in a temporary folder of that run. The calls block
 * until the child ends.
 */
#include "fps_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace app_test {

namespace fs = std::filesystem;

namespace {
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

ProcessResult spawn(const std::string& binary, char* const* environment,
                    const std::vector<std::string>& args, const std::string& input) {
  // The process id separates test programs running at the same time, and the counter separates the
  // runs within one of them.
  static int runs = 0;
  const fs::path dir = fs::temp_directory_path() /
                       ("fps-run-" + std::to_string(getpid()) + "-" + std::to_string(++runs));
  fs::create_directories(dir);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the child opens it.
  std::ofstream(dir / "in") << input;

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // These opens happen in the child, on descriptors 0, 1 and 2, so the test's own streams stay as
  // they are. With files in place of pipes, neither side can block on a full pipe.
  posix_spawn_file_actions_addopen(&files, 0, (dir / "in").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, (dir / "out").c_str(), O_WRONLY | O_CREAT, 0644);
  posix_spawn_file_actions_addopen(&files, 2, (dir / "err").c_str(), O_WRONLY | O_CREAT, 0644);
  // By convention the first argument is the program itself. The pointers borrow from binary and
  // args, which outlive the call, and the list must end with a null pointer.
  std::vector<char*> argv{const_cast<char*>(binary.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), environment);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) throw std::runtime_error("cannot start " + binary);
  int status = 0;
  waitpid(pid, &status, 0);

  // A child ended by a signal has no exit status and gives -1. The outputs are read after the
  // wait, when they are complete, and before the folder is removed.
  ProcessResult result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(dir / "out"),
                       readFile(dir / "err")};
  fs::remove_all(dir);
  return result;
}
}  // namespace

std::string fpsBinary() {
  if (const char* bin = std::getenv("FPS_BIN")) return bin;
  return std::string(FPS_BINARY_DIR) + "/src/fps";
}

ProcessResult runFps(const std::vector<std::string>& args, const std::string& input) {
  return spawn(fpsBinary(), environ, args, input);
}

ProcessResult runFpsWithEnvironment(const std::vector<std::string>& environment,
                                    const std::vector<std::string>& args,
                                    const std::string& input) {
  return runProgram(fpsBinary(), environment, args, input);
}

ProcessResult runProgram(const std::string& binary, const std::vector<std::string>& environment,
                         const std::vector<std::string>& args, const std::string& input) {
  std::vector<char*> entries;
  // The entries point into the caller's strings, which stay alive until spawn returns.
  for (const std::string& e : environment) entries.push_back(const_cast<char*>(e.c_str()));
  entries.push_back(nullptr);
  return spawn(binary, entries.data(), args, input);
}

}  // namespace app_test
