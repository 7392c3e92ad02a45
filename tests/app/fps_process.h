#pragma once
// Runs the real fps program (FPS_BIN, set by CTest, else the build tree's) as a child process and
// collects its exit code and output.
#include <string>
#include <vector>

namespace app_test {

struct ProcessResult {
  int exitCode = -1;  // -1 when it did not exit normally
  std::string out;
  std::string err;
};

std::string fpsBinary();
// `input` is fed to its standard input.
ProcessResult runFps(const std::vector<std::string>& args, const std::string& input = "");
// The same with this environment ("NAME=value" entries) in place of the test's own.
ProcessResult runFpsWithEnvironment(const std::vector<std::string>& environment,
                                    const std::vector<std::string>& args,
                                    const std::string& input = "");
// The same with another program file (a copy of fps elsewhere).
ProcessResult runProgram(const std::string& binary, const std::vector<std::string>& environment,
                         const std::vector<std::string>& args, const std::string& input = "");

}  // namespace app_test
