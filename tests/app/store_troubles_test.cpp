// The preference store's troubles at start-up through the real program: what opening the store
// logged reaches standard error, with or without --log, and the main menu tells the player once.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fps_process.h"

namespace {

namespace fs = std::filesystem;
using app_test::ProcessResult;
using ::testing::HasSubstr;

// Shows the notice on the first main menu and not on the next.
constexpr const char* kScript = R"(load MainMenu
frames 1
expect active /Menu/Notice/Panel == true
text /Menu/Notice/Panel/Message
click /Menu/Notice/Panel/Close
expect active /Menu/Notice/Panel == false
expect get PlayerNotice.pending == ""
load MainMenu
frames 1
expect active /Menu/Notice/Panel == false
)";

// The script runs both menus in one process: it closes the notice on the first, checks that the
// pending text is then empty, and loads the menu again to see that the panel stays hidden. A
// failed expect shows up in the exit code.
TEST(StoreTroubles, ADamagedStoreIsReportedOnStandardErrorAndShownToThePlayerOnce) {
  const fs::path dir =
      fs::temp_directory_path() / ("fps-store-troubles-" + std::to_string(getpid()));
  for (const bool streamLog : {false, true}) {
    SCOPED_TRACE(streamLog ? "with --log" : "without --log");
    // The program moves the damaged store aside, so the second pass needs a clean folder and a
    // newly damaged file; otherwise it would start with the store left by the first.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path prefs = dir / "prefs.sqlite";
    const fs::path script = dir / "notice.fps";
    // 4096 bytes of x lack the header of an SQLite database, so the file exists but is refused as
    // not being one.
    std::ofstream(prefs) << std::string(4096, 'x');
    std::ofstream(script) << kScript;
    std::vector<std::string> args{"console", script.string(), "--prefs", prefs.string()};
    if (streamLog) args.push_back("--log");

    const ProcessResult r = app_test::runFps(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The match stops at .corrupt- because the program adds an ending that the test does not know.
    // For the same reason the player's message below is checked in two pieces, before and after
    // that name.
    EXPECT_THAT(r.err, HasSubstr("[log error] The preference store " + prefs.string() +
                                 " cannot be opened (file is not a database); moved it to " +
                                 prefs.string() + ".corrupt-"));
    EXPECT_THAT(r.out, HasSubstr("Your saved progress could not be read. It was kept aside in " +
                                 prefs.string() + ".corrupt-"));
    EXPECT_THAT(r.out, HasSubstr("and the game starts afresh.\n"));
  }
  fs::remove_all(dir);
}

// The counterpart of the damaged case: the store file does not exist yet, and creating it must not
// count as trouble.
TEST(StoreTroubles, AGoodStoreShowsNoNotice) {
  const fs::path dir = fs::temp_directory_path() / ("fps-store-fine-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const ProcessResult r =
      app_test::runFps({"console", "--prefs", (dir / "prefs.sqlite").string()},
                       "load MainMenu\nframes 1\nexpect active /Menu/Notice/Panel == false\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Standard error must be wholly empty, so any line logged there at start-up fails this test.
  EXPECT_EQ(r.err, "");
  fs::remove_all(dir);
}

}  // namespace
