// The window front end as a module beside the program (fps_window.so): the headless program
// needs none of the window libraries, and a window asked for without the module, or with one that
// does not load, ends with what is missing and how to get it.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fps_process.h"

namespace {

namespace fs = std::filesystem;
using app_test::fpsBinary;
using ::testing::HasSubstr;
using ::testing::Not;

TEST(WindowModule, TheHeadlessProgramNeedsNoWindowLibrary) {
  // The dynamic loader lists the libraries the program needs, then stops.
  const auto r = app_test::runFpsWithEnvironment({"LD_TRACE_LOADED_OBJECTS=1"}, {});
  EXPECT_THAT(r.out, HasSubstr("libc.so"));
  for (const char* library : {"libSDL2", "libGL", "libOpenGL", "libX11", "libwayland", "libpulse"})
    EXPECT_THAT(r.out, Not(HasSubstr(library)));
}

// The program, linked into a folder of its own, where it looks for its module.
class WithoutTheModule : public ::testing::Test {
 protected:
  WithoutTheModule() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::error_code linked;
    fs::create_hard_link(fpsBinary(), program, linked);
    if (linked) fs::copy_file(fpsBinary(), program);
    std::ofstream(dir / "shot.fps") << "load Launch\n";
  }
  ~WithoutTheModule() override { fs::remove_all(dir); }

  const fs::path dir = fs::path(fpsBinary()).parent_path() /
                       ("window-module-test-" + std::to_string(getpid()) + "-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
  const fs::path program = dir / "fps";
};

TEST_F(WithoutTheModule, AWindowCommandSaysWhatIsMissingAndHowToGetIt) {
  const std::string prefs = (dir / "p.sqlite").string();
  const std::vector<std::vector<std::string>> commands{
      {"play", "--prefs", prefs, "--frames", "1"},
      {"console", (dir / "shot.fps").string(), "--prefs", prefs, "--window"}};
  const std::string module = (dir / "fps_window.so").string();
  const std::vector<std::string> offscreen{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0]);
    const std::string prefix = args[0] == "play" ? "fps play: " : "fps console: --window: ";
    fs::remove(module);
    const auto missing = app_test::runProgram(program.string(), offscreen, args);
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.err, HasSubstr(prefix + "the window front end " + module +
                                       " is missing: install the window libraries "
                                       "(scripts/deps.sh window)"));
    // What the loader says of a file that is no library stands for a missing window library.
    std::ofstream(module) << "not a library\n";
    const auto unloadable = app_test::runProgram(program.string(), offscreen, args);
    EXPECT_EQ(unloadable.exitCode, 1);
    EXPECT_THAT(unloadable.err,
                HasSubstr(prefix + "cannot load the window front end " + module + ": "));
    EXPECT_THAT(unloadable.err,
                HasSubstr("install the window libraries with scripts/deps.sh window"));
  }
}

}  // namespace
