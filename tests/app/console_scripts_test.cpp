// The console through the real program: every tests/scripts/*.fps runs clean against the fixture
// scenes (and prints what NAME.out holds, when there is one), every tests/scripts/game/*.fps runs
// clean against the game's own scenes, and broken scripts fail with the line and the reason.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fps_process.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Starts the program as a separate process with a script and checks its exit code, standard output
// and standard error. ScriptRun gives a test its own folder, and its console() builds the command
// line that runFps executes. Two parameterised suites turn the .fps files found in the script
// folders into one test each, so a new script needs no code here. The other tests write short
// scripts of their own, or pipe one in, to check errors, options, and what carries over from one
// run to the next.
const fs::path kScripts = fs::path(FPS_TEST_DATA).parent_path() / "scripts";
const fs::path kScenes = fs::path(FPS_TEST_DATA) / "scenes" / "console";
const fs::path kGameScripts = kScripts / "game";
const fs::path kGameScenes = FPS_SOURCE_SCENES;

// Returns the whole file as text, or an empty string when it cannot be opened, so a caller that
// must tell a missing file from an empty one checks for it first.
std::string readFile(const fs::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A folder of its own per test: the preference store and any script written for the test.
class ScriptRun : public ::testing::Test {
 protected:
  // dir_ has its value before this body runs, because member initialisers come first. A
  // parameterised test's name contains a slash, as in RunsClean/NAME, so the path can be two
  // levels deep and needs create_directories rather than create_directory.
  ScriptRun() { fs::create_directories(dir_); }
  ~ScriptRun() override { fs::remove_all(dir_); }

  // Builds "console SCRIPT --prefs FILE --scenes FOLDER" and appends the extra options, which
  // therefore come after the script. A test that needs options before the script, or no --scenes
  // at all, calls runFps itself.
  ProcessResult console(const fs::path& script, std::vector<std::string> extra = {},
                        const fs::path& scenes = kScenes) {
    std::vector<std::string> args{"console",        script.string(), "--prefs",
                                  prefs().string(), "--scenes",      scenes.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return runFps(args);
  }
  // The stream is a temporary that is destroyed at the end of its statement, so the text is
  // flushed and the file closed before a process is started on it. Writing the same name again
  // replaces the file.
  fs::path write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return dir_ / name;
  }
  // The path is the same for all runs within one test, so a later run sees what an earlier one
  // stored.
  fs::path prefs() const { return dir_ / "prefs.sqlite"; }

 private:
  // The process id separates test programs running side by side, and the test name separates the
  // tests within one of them.
  fs::path dir_ =
      fs::temp_directory_path() / ("fps-script-" + std::to_string(getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// Lists the scripts directly in the folder by name without extension. The iterator does not
// descend, so the scripts in game/ stay out of the list for kScripts, and the extension check
// skips the .out files. Directory order is unspecified, hence the sort, which keeps the test order
// stable.
std::vector<std::string> scriptNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".fps") names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class ConsoleScript : public ScriptRun, public ::testing::WithParamInterface<std::string> {};

// The parameter is a script's name without its extension, from which both the script and its
// expected output are found.
TEST_P(ConsoleScript, RunsClean) {
  const fs::path script = kScripts / (GetParam() + ".fps");
  const ProcessResult r = console(script);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const fs::path expected = kScripts / (GetParam() + ".out");
  // A script without a .out file only has to exit with 0; with one, its output must match to the
  // last newline.
  if (fs::exists(expected)) {
    EXPECT_EQ(r.out, readFile(expected));
  }
}

// The script's name becomes part of the test's name, where GoogleTest allows only letters, digits
// and underscores, so the script files have to be named within those.
INSTANTIATE_TEST_SUITE_P(Scripts, ConsoleScript, ::testing::ValuesIn(scriptNames(kScripts)),
                         [](const auto& info) { return info.param; });

class GameScript : public ScriptRun, public ::testing::WithParamInterface<std::string> {};

TEST_P(GameScript, RunsCleanInTheGameScenes) {
  // The scenes folder is the third parameter, so the empty list of extra options has to be passed
  // to reach it. Output is not compared here.
  const ProcessResult r = console(kGameScripts / (GetParam() + ".fps"), {}, kGameScenes);
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

INSTANTIATE_TEST_SUITE_P(GameScripts, GameScript, ::testing::ValuesIn(scriptNames(kGameScripts)),
                         [](const auto& info) { return info.param; });

struct FailingScript {
  const char* name;
  const char* script;
  int line;
  const char* message;  // a part of the error
  const char* out;      // what it printed before it stopped
};

TEST_F(ScriptRun, BrokenScriptsStopAtTheFirstErrorNamingTheLineAndTheReason) {
  // The log counts follow from the scene. Loading Beacons logs 2 lines, one for each beacon, and
  // in log_has_many the five rounds of deactivate and activate add 2 each, which makes 12, of
  // which the last 10 are shown. In log_lacks, 1.1 s is long enough for the first beacon only, so
  // 1 line of 3 contains "lit".
  const FailingScript cases[] = {
      {"unknown_command", "scene\nlod Beacons\nscene\n", 2, "unknown command 'lod'", "none\n"},
      {"bad_target", "load Beacons\nget /Board/Nope.label\n", 2,
       "no object at path '/Board/Nope': /Board has no child 'Nope'", ""},
      {"no_instance", "load Beacons\nget @Slider.value\n", 2,
       "bad target '@Slider.value': there is no Slider in the loaded scenes (scene 'Beacons')", ""},
      {"several_instances", "load Beacons\nget @DemoBeacon.label\n", 2,
       "bad target '@DemoBeacon.label': there are 3 instances of DemoBeacon", ""},
      {"type_mismatch", "load Beacons\nset @DemoBoard.title x\nset /Board/First.delay soon\n", 3,
       "cannot set /Board/First.delay to 'soon': 'soon' is not a number", ""},
      {"expect_mismatch", "load Beacons\n\nexpect get /Board/First.label == second\n", 3,
       "expect failed: expect get /Board/First.label == second\n"
       "  command:  get /Board/First.label\n"
       "  expected: second\n"
       "  actual:   first",
       ""},
      {"unterminated_quote", "load Beacons\nset @DemoBoard.title \"open\n", 2, "unterminated quote",
       ""},
      {"missing_scene", "load Nowhere\n", 1, "cannot load scene 'Nowhere': there is no scene", ""},
      {"not_finite", "load Beacons\nset /Board/First.delay nan\n", 2,
       "cannot set /Board/First.delay to 'nan': 'nan' is not finite; nan and inf are refused", ""},
      {"far_position", "load Transforms\nset /Crane.position 0 1e6 0\n", 2,
       "cannot set /Crane.position to '0 1e6 0': each number must be a coordinate in metres from "
       "-100000 to 100000, got 1000000",
       ""},
      {"no_rotation", "load Transforms\nset /Crane.rotation 0 0 0 0\n", 2,
       "cannot set /Crane.rotation to '0 0 0 0': a quaternion of length 0 is no rotation; write "
       "(1 0 0 0) for none",
       ""},
      {"no_such_field", "load Transforms\nget /Crane.size\n", 2,
       "bad target '/Crane.size': /Crane has no component with a field 'size' (components: none); "
       "the object's own fields "
       "are position, localPosition, rotation, localRotation, eulerAngles, localEulerAngles, "
       "scale, localScale",
       ""},
      {"log_has", "load Beacons\nexpect log has is lit\n", 2,
       "expect failed: expect log has is lit\n"
       "  expected: a log line containing \"is lit\" since the last `log`\n"
       "  actual:   none of the 2 log lines since the last `log`\n"
       "    [log] /Board/First: first lights up in 1 s\n"
       "    [log] /Board/Second: second lights up in 2 s\n",
       ""},
      {"log_lacks", "load Beacons\nwait 1.1\nexpect log lacks lit\n", 3,
       "expect failed: expect log lacks lit\n"
       "  expected: no log line containing \"lit\" since the last `log`\n"
       "  actual:   1 of the 3 log lines since the last `log` contains it\n"
       "    [log] /Board/First: first is lit after 60 frames\n",
       ""},
      {"log_has_many",
       "load Beacons\n"
       "deactivate /Board\nactivate /Board\ndeactivate /Board\nactivate /Board\n"
       "deactivate /Board\nactivate /Board\ndeactivate /Board\nactivate /Board\n"
       "deactivate /Board\nactivate /Board\nexpect log has is lit\n",
       12,
       "expect failed: expect log has is lit\n"
       "  expected: a log line containing \"is lit\" since the last `log`\n"
       "  actual:   none of the 12 log lines since the last `log` (the last 10 below)\n"
       "    [log] /Board/First: first lights up in 1 s\n",
       ""},
      {"log_form", "expect log == x\n", 1, "expect log: write has or lacks and the text", ""},
  };
  for (const FailingScript& c : cases) {
    const fs::path script = write(std::string(c.name) + ".fps", c.script);
    const ProcessResult r = console(script);
    EXPECT_EQ(r.exitCode, 1) << c.name;
    // The parts are joined into one string, so a case's message must start right where the error
    // text does, directly after the path and line number.
    EXPECT_THAT(r.err, HasSubstr(script.string() + ":" + std::to_string(c.line) + ": " + c.message))
        << c.name;
    // An exact match shows that the output from before the error is kept and that nothing after it
    // runs: in unknown_command the second scene would print another "none".
    EXPECT_EQ(r.out, c.out) << c.name;
  }
}

TEST_F(ScriptRun, StandardInputIsAScriptToo) {
  // No script path is given, so the commands come from the second argument, which is fed to the
  // process as standard input. Errors then say "stdin" where a file's path would stand.
  const ProcessResult r =
      runFps({"console", "--prefs", prefs().string(), "--scenes", kScenes.string()},
             "load Beacons\nscene\nget /Board/Nope\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "Beacons\n");
  EXPECT_THAT(r.err, HasSubstr("stdin:3: "));
}

TEST_F(ScriptRun, PreferencesOutliveTheRun) {
  // The second run means nothing unless the first one stored the value, so a failure here ends the
  // test.
  ASSERT_EQ(console(write("a.fps", "pref set LevelsPrefs int 4\n")).exitCode, 0);
  const ProcessResult r = console(write("b.fps", "pref get LevelsPrefs\n"));
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "4\n");
}

TEST_F(ScriptRun, LogStreamsEngineLinesToStandardErrorAsTheyCome) {
  // The first beacon lights up after 1 s, so a wait of 1.1 s is enough to get its log line.
  const fs::path script = write("log.fps", "load Beacons\nwait 1.1\nget /Board/First.lit\n");
  const ProcessResult r = console(script, {"--log"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Log lines must stay out of standard output, which holds only what the commands print.
  EXPECT_EQ(r.out, "true\n");
  EXPECT_THAT(r.err, HasSubstr("[log] /Board/First: first is lit after"));
}

TEST_F(ScriptRun, OptionsAreChecked) {
  // An empty script has no command that could fail, which leaves the options as the reason for a
  // failing exit code.
  const fs::path script = write("empty.fps", "");
  EXPECT_NE(console(script, {"--frame-time", "0"}).exitCode, 0);
  EXPECT_NE(runFps({"console", (script.string() + ".missing")}).exitCode, 0);
  EXPECT_NE(runFps({"console", script.string(), "--scenes", "/nonexistent/scenes"}).exitCode, 0);
  EXPECT_NE(runFps({}).exitCode, 0);  // a sub-command is required
  const ProcessResult help = runFps({"console", "--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* word : {"--prefs", "--scenes", "--seed", "--frame-time", "--log", "pref set",
                           "expect COMMAND", "click TARGET"})
    EXPECT_THAT(help.out, HasSubstr(word));
}

// --scene-file: a scene read from another file keeps its own name, before or after the script; a
// missing file is named where the scene is loaded, and a value that is not NAME=FILE is refused
// before anything runs.
TEST_F(ScriptRun, SceneFileReadsASceneFromAnotherFileUnderItsOwnName) {
  // `scene` shows which name the scene goes by and `active /Crane` which file it was read from,
  // because /Crane is an object of Transforms.
  const fs::path script = write("swap.fps", "load Beacons\nscene\nactive /Crane\n");
  const ProcessResult swapped = console(script, {"--scene-file", "Beacons=Transforms"});
  EXPECT_EQ(swapped.exitCode, 0) << swapped.err;
  EXPECT_EQ(swapped.out, "Beacons\ntrue\n");
  // Given before the script, each occurrence takes its one pair and leaves the script a script.
  const ProcessResult before =
      runFps({"console", "--scene-file", "Beacons=Transforms", "--scene-file", "Other=Transforms",
              script.string(), "--prefs", prefs().string(), "--scenes", kScenes.string()});
  EXPECT_EQ(before.exitCode, 0) << before.err;
  EXPECT_EQ(before.out, "Beacons\ntrue\n");

  // The pair is well formed, so it passes the option check and fails only when the script loads
  // the scene.
  const ProcessResult missing = console(script, {"--scene-file", "Beacons=Nowhere"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_THAT(missing.err, HasSubstr("there is no scene 'Nowhere' in"));
  EXPECT_THAT(missing.err, HasSubstr("to read scene 'Beacons' from"));

  // In turn: no equals sign, no file, no name, a slash in the name, and a file given with its
  // extension.
  for (const char* value : {"Beacons", "Beacons=", "=Transforms", "a/b=Transforms", "a=b.json"}) {
    const ProcessResult refused = console(script, {"--scene-file", value});
    EXPECT_NE(refused.exitCode, 0) << value;
    EXPECT_THAT(refused.err, HasSubstr("is not NAME=FILE")) << value;
    // The script's `scene` line would have printed a name, so empty output shows that the script
    // was not started.
    EXPECT_EQ(refused.out, "") << value;
  }
}

// The demo in the project's own scenes, twice: headless runs repeat exactly.
TEST_F(ScriptRun, TheDemoRunsAndRepeatsExactly) {
  // The test data folder lies two levels below the project root, and the demo is in the root's
  // scripts folder, not in the one beside the test data.
  const fs::path demo =
      fs::path(FPS_TEST_DATA).parent_path().parent_path() / "scripts" / "demo.fps";
  // --scenes is left out so that the program uses its default folder, and the seed is fixed so
  // that random choices repeat.
  const std::vector<std::string> args{"console",        demo.string(), "--prefs",
                                      prefs().string(), "--seed",      "7"};
  const ProcessResult first = runFps(args);
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_NE(first.err, "");  // it prints the log
  // This run opens the preference store the first one left behind, so the output must not depend
  // on what the demo saved there either.
  const ProcessResult second = runFps(args);
  EXPECT_EQ(second.out, first.out);
  EXPECT_EQ(second.err, first.err);
}

}  // namespace
}  // namespace app_test
