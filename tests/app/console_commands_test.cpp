// The console's commands on a world built in the test: operations, time, activation, event lists,
// listings, UI, the log, expectations and how a script runs.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "console_fixture.h"
#include "platform/runtime/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_input.h"

namespace console_test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// run gives the printed text, or nullopt when the command prints nothing. Add returns an int and
// so yields "5", while Ping returns void and yields nullopt.
TEST_F(ConsoleTest, CallConvertsArgumentsAndPrintsOnlyResults) {
  EXPECT_EQ(run("call @ConsoleHub.Add 2 3"), "5");
  EXPECT_EQ(run("call @ConsoleHub.Greet \"big world\""), "hello big world");
  EXPECT_EQ(run("call @ConsoleHub.Ping"), std::nullopt);
  EXPECT_EQ(hub->pings, 1);
  // Follow takes a reference to a ConsoleProbe, yet the argument names an object: the console
  // picks the probe on that object. The next call names the component itself by its number.
  EXPECT_EQ(run("call @ConsoleHub.Follow /Spare"), std::nullopt);
  EXPECT_EQ(hub->probe.get(), spare);
  EXPECT_EQ(run("call @ConsoleHub.Follow @ConsoleProbe#1"), std::nullopt);
  EXPECT_EQ(hub->probe.get(), hubProbe);
  // The Follow call above left probe pointing at the hub's own probe, so this ping must be counted
  // there and not on ConsoleHub, which has a Ping of its own.
  EXPECT_EQ(run("call @ConsoleHub.probe.Ping"), std::nullopt);  // through a reference
  EXPECT_EQ(hubProbe->pings, 1);
  EXPECT_EQ(run("call /Spare.Ping"), std::nullopt);  // the one component with the operation
  EXPECT_EQ(spare->pings, 1);
}

// The call itself runs the routine up to its first co_await, which makes one ping. The second
// comes only when a frame resumes it.
TEST_F(ConsoleTest, CallStartsASequence) {
  run("call @ConsoleHub.PingTwice");
  EXPECT_EQ(hub->pings, 1);
  run("frames 1");
  EXPECT_EQ(hub->pings, 2);
}

// The rows cover wrong argument counts, arguments that don't convert, and targets that name no
// single operation. /Hub.Ping is ambiguous because ConsoleHub and ConsoleProbe both sit on that
// object and both bind a Ping; /Hub/Right carries only a ConsoleSlot, which binds none.
TEST_F(ConsoleTest, CallsThatCannotBeMadeSayWhy) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"call @ConsoleHub.Add 1", "ConsoleHub.Add takes 2 arguments (int, int), got 1"},
      {"call @ConsoleHub.Add 1 x", "argument 2 of ConsoleHub.Add ('x'): expected an integer"},
      {"call @ConsoleHub.Follow /Hub/Right", "object /Hub/Right has no ConsoleProbe component"},
      {"call @ConsoleHub.nope", "ConsoleHub has no operation 'nope'"},
      {"call @ConsoleHub.pings", "'pings' is a field: `get` reads it"},
      {"call /Hub.Ping", "several components of /Hub have an operation 'Ping'"},
      {"call /Hub/Right.Ping", "no component of /Hub/Right has an operation 'Ping'"},
      {"call @ConsoleHub", "name the operation after the target"},
      {"call @ConsoleHub.scores[0]", "name the operation after the target"},
  };
  for (const auto& c : cases) EXPECT_THAT(errorOf(c.line), HasSubstr(c.message)) << c.line;
}

// The engine names the empty field; the console passes that on rather than "missing reference".
TEST_F(ConsoleTest, AFailingOperationFailsTheCallWithTheLoggedReason) {
  EXPECT_THAT(errorOf("call @ConsoleHub.ShowPanel"),
              HasSubstr("call @ConsoleHub.ShowPanel failed: /Hub: ConsoleHub.ShowPanel stopped: "
                        "field 'panel' (a Ref to GameObject) is empty"));
}

TEST_F(ConsoleTest, WaitRunsWholeFramesOfRealTimeWhileDelayedCallsRunOnScaledTime) {
  // Due at game time 1. The first wait takes 30 frames at full speed and brings game time to 0.5.
  // At half speed, 0.8 s takes 48 more frames but adds only 0.4, so the ping is still to come; the
  // last 0.4 s takes 24 frames and passes the due time.
  run("call @ConsoleHub.Schedule 1");
  run("wait 0.5");
  EXPECT_EQ(world.time.frame, 30u);
  EXPECT_EQ(run("timescale"), "1");
  run("timescale 0.5");
  EXPECT_EQ(run("timescale"), "0.5");
  run("wait 0.8");  // game time 0.9
  EXPECT_EQ(world.time.frame, 78u);
  EXPECT_EQ(hub->pings, 0);
  run("wait 0.4");  // game time 1.1
  EXPECT_EQ(hub->pings, 1);
  // At scale 0 game time stands still, so the new call never falls due, but frames are still
  // counted and onFrame still runs: 102 + 100 = 202.
  run("timescale 0");
  run("call @ConsoleHub.Schedule 0.1");
  run("frames 100");
  EXPECT_EQ(hub->pings, 1);
  EXPECT_EQ(world.time.frame, 202u);
  EXPECT_EQ(left->frames, 202);
}

TEST_F(ConsoleTest, WaitCountsFramesOfTheConfiguredFrameTime) {
  // A second console on the same world, with frames of 0.1 s, so one second is ten frames.
  app::Console slow(world, app::ConsoleOptions{.frameTime = 0.1f}, out, err);
  slow.execute("wait 1");
  EXPECT_EQ(world.time.frame, 10u);
  slow.execute("wait 0.05");  // part of a frame still takes a whole one
  EXPECT_EQ(world.time.frame, 11u);
  // Only a wait above zero is rounded up to a whole frame; zero runs none.
  slow.execute("wait 0");
  EXPECT_EQ(world.time.frame, 11u);
}

// frames needs exactly one word. timescale takes none to read the scale or one to set it, so its
// message gives a range.
TEST_F(ConsoleTest, TimeCommandsRejectTheWrongNumberOfWords) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"frames", "frames takes 1 word after it, got 0 (usage: frames N)"},
      {"timescale 1 2", "timescale takes 0 to 1 words after it, got 2"},
  };
  for (const auto& c : cases) EXPECT_THAT(errorOf(c.line), HasSubstr(c.message)) << c.line;
}

// Right starts out inactive by its own flag, Left is active. An object counts as active only if it
// and its parents are, so switching /Hub off changes the answer for Left, and switching it on
// again brings back Left and the Right activated in between.
TEST_F(ConsoleTest, ActivationFollowsTheHierarchy) {
  EXPECT_EQ(run("active /Hub/Left"), "true");
  EXPECT_EQ(run("active /Hub/Right"), "false");
  run("deactivate /Hub");
  EXPECT_EQ(run("active /Hub/Left"), "false");
  EXPECT_EQ(run("active @ConsoleProbe#2"), "false");    // a component: its object
  EXPECT_EQ(run("get @ConsoleProbe#2.title"), "left");  // inactive objects are still reachable
  run("activate /Hub/Right");
  EXPECT_EQ(run("active /Hub/Right"), "false");  // its parent is still inactive
  run("activate @ConsoleHub");
  EXPECT_EQ(run("active /Hub/Right"), "true");
  EXPECT_EQ(run("active @ConsoleHub.slots[0]"), "true");  // through a reference
  EXPECT_THAT(errorOf("active @ConsoleHub.scores"), HasSubstr("is not an object"));
}

// The list holds two kinds of receiver: a listener added in code, and an entry that names a
// component and an operation by its bound name, as scene data does. One raise must reach both
// exactly once.
TEST_F(ConsoleTest, RaiseCallsListenersAndSceneEntries) {
  int heard = 0;
  hub->onPing.addListener([&] { ++heard; });
  eng::EventList::Entry entry;
  entry.targetComponent = spare;
  entry.operation = "Ping";
  ASSERT_TRUE(hub->onPing.addEntry(entry));
  run("raise @ConsoleHub.onPing");
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(spare->pings, 1);
  EXPECT_THAT(errorOf("raise @ConsoleHub.scores"), HasSubstr("is not an event list"));
}

// The hierarchy is walked parent first, so the probes of /Hub, /Hub/Left and /Spare are #1, #2 and
// #3, the numbers other tests use. Inactive objects are listed too. A known class without
// instances gives an empty list, while an unknown class is an error.
TEST_F(ConsoleTest, FindListsInstancesInTheOrderTheyAreNumbered) {
  EXPECT_EQ(run("find ConsoleProbe"), "[/Hub, /Hub/Left, /Spare]");
  EXPECT_EQ(run("find ConsoleSlot"), "[/Hub/Left, /Hub/Right]");
  EXPECT_EQ(run("find Text"), "[]");
  EXPECT_THAT(errorOf("find Nothing"), HasSubstr("there is no class 'Nothing'"));
}

TEST_F(ConsoleTest, TreeIndentsChildrenAndMarksInactiveObjects) {
  EXPECT_EQ(run("tree"),
            "Hub [ConsoleHub, ConsoleProbe]\n"
            "  Left [ConsoleProbe, ConsoleSlot]\n"
            "  Right [ConsoleSlot] (inactive)\n"
            "Spare [ConsoleProbe]");
  // The object asked for becomes the top of the listing and is printed without indentation,
  // however deep it lies.
  EXPECT_EQ(run("tree /Hub/Right"), "Right [ConsoleSlot] (inactive)");
  world.destroy(world.findByPath("/Spare"));
  run("frames 1");
  EXPECT_EQ(run("tree @ConsoleProbe#1"),
            "Hub [ConsoleHub, ConsoleProbe]\n"
            "  Left [ConsoleProbe, ConsoleSlot]\n"
            "  Right [ConsoleSlot] (inactive)");
}

// Adds a menu beside the fixture's objects: a button whose caption is a Text on a child, and a
// title with its Text on the object itself. clicks counts how often the button's listener is
// called.
struct ConsoleUiTest : ConsoleTest {
  ConsoleUiTest() {
    eng::World::Construction hold(world);
    eng::GameObject* menu = world.createObject("Menu");
    menu->addComponent<eng::UiInput>();
    eng::GameObject* play = world.createObject("Play", menu);
    button = play->addComponent<eng::Button>();
    button->onClick.addListener([this] { ++clicks; });
    world.createObject("Label", play)->addComponent<eng::Text>()->text = "PLAY  NOW";
    world.createObject("Title", menu)->addComponent<eng::Text>()->text = "Menu";
  }
  eng::Button* button;
  int clicks = 0;
};

// A Text on the object itself is taken first, otherwise the only one below it. /Menu has two below
// it and is refused with both paths rather than one being chosen. The double space in the caption
// shows that the text is printed unaltered.
TEST_F(ConsoleUiTest, TextReadsTheLabelOnOrBelowTheObject) {
  EXPECT_EQ(run("text /Menu/Title"), "Menu");
  EXPECT_EQ(run("text /Menu/Play"), "PLAY  NOW");  // the caption is a child of the button
  EXPECT_EQ(run("text @Button"), "PLAY  NOW");
  EXPECT_THAT(errorOf("text /Menu"), HasSubstr("2 objects below it have one (/Menu/Play/Label, "
                                               "/Menu/Title)"));
  EXPECT_THAT(errorOf("text /Spare"), HasSubstr("/Spare has no Text component, nor has any"));
}

TEST_F(ConsoleUiTest, ClickIsIgnoredByAButtonThatIsNotInteractable) {
  run("click /Menu/Play");
  EXPECT_EQ(clicks, 1);
  run("set /Menu/Play:Button.interactable false");
  // The click is no error, it just has no effect: nothing is printed and the count stays at 1.
  EXPECT_EQ(run("click /Menu/Play"), std::nullopt);
  EXPECT_EQ(clicks, 1);
  EXPECT_THAT(errorOf("click /Menu/Title"), HasSubstr("/Menu/Title has no Button component"));
}

// Each log command prints only what was logged since the one before, so the stream grows by a
// single line the second time. An object passed to the log call appears as its path before the
// message.
TEST_F(ConsoleTest, LogPrintsNewLinesToTheErrorStreamOnly) {
  eng::Log::info("first", hubObject);
  eng::Log::error("second");
  run("log");
  EXPECT_EQ(err.str(), "[log] /Hub: first\n[log error] second\n");
  eng::Log::warning("third");
  run("log");
  EXPECT_EQ(err.str(), "[log] /Hub: first\n[log error] second\n[log warning] third\n");
  EXPECT_EQ(out.str(), "");
}

TEST_F(ConsoleTest, StreamedLogLinesAreNotPrintedAgain) {
  std::ostringstream streamed;
  {
    // Streaming lasts as long as this console, so the inner block ends it before the last message
    // is logged. The stream is declared outside because it is read after that.
    app::Console live(world, app::ConsoleOptions{.streamLog = true}, out, streamed);
    eng::Log::info("now");
    EXPECT_EQ(streamed.str(), "[log] now\n");
    live.execute("log");
    EXPECT_EQ(streamed.str(), "[log] now\n");
  }
  eng::Log::info("after");  // the console has stopped streaming
  EXPECT_EQ(streamed.str(), "[log] now\n");
}

TEST_F(ConsoleTest, ExpectComparesThePrintedValue) {
  EXPECT_EQ(run("expect get @ConsoleHub.probe.title == left"), std::nullopt);
  EXPECT_EQ(run("expect get @ConsoleHub.probe.title != right"), std::nullopt);
  EXPECT_EQ(run("expect get @ConsoleHub.scores == [1, 2, 3]"), std::nullopt);
  // With the title itself set to ==, the next line shows that quotes decide: the bare == is the
  // comparison and the quoted one is the value.
  run("set @ConsoleHub.probe.title ==");
  EXPECT_EQ(run("expect get @ConsoleHub.probe.title == \"==\""), std::nullopt);
  run("set @ConsoleHub.probe.title \"\"");
  EXPECT_EQ(run("expect get @ConsoleHub.probe.title == \"\""), std::nullopt);
  EXPECT_EQ(run("expect call @ConsoleHub.Add 2 2 == 4"), std::nullopt);
}

// The first line of the message repeats the script line as written, with its quotes and trailing
// comment. The command and the expected value below it are shown as parsed, without either.
TEST_F(ConsoleTest, AFailedExpectationShowsTheLineTheCommandAndBothValues) {
  EXPECT_EQ(errorOf("expect get @ConsoleHub.probe.title == \"left side\"  # wrong"),
            "expect failed: expect get @ConsoleHub.probe.title == \"left side\"  # wrong\n"
            "  command:  get @ConsoleHub.probe.title\n"
            "  expected: left side\n"
            "  actual:   left");
  EXPECT_THAT(errorOf("expect get @ConsoleHub.probe.title != left"),
              HasSubstr("expected: anything but left\n  actual:   left"));
}

// These lines are refused for their form, before any values are compared. The command must print
// exactly one line, so set, which prints nothing, and tree, which prints several here, cannot be
// used.
TEST_F(ConsoleTest, ExpectationsOfTheWrongFormSayHowToWriteThem) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"expect get /Hub.title", "expect needs a comparison"},
      {"expect == 1", "expect needs a command before the comparison"},
      {"expect get /Hub.title ==", "nothing after ==; write \"\" to expect an empty value"},
      {"expect set /Hub.title x == 1", "`set /Hub.title x` prints nothing"},
      {"expect tree == Hub", "`tree` prints several lines"},
      {"expect frobnicate == 1", "unknown command 'frobnicate'"},
  };
  for (const auto& c : cases) EXPECT_THAT(errorOf(c.line), HasSubstr(c.message)) << c.line;
}

TEST_F(ConsoleTest, UnknownCommandsListTheKnownOnes) {
  EXPECT_THAT(errorOf("lod Menu"),
              HasSubstr("unknown command 'lod'; the commands are load, scene"));
  EXPECT_THAT(errorOf("pref"), HasSubstr("pref: a sub-command is missing; write pref "
                                         "get|set|has|delete|clear"));
  EXPECT_THAT(errorOf("pref fetch x"), HasSubstr("unknown sub-command 'fetch'"));
  // Columns count from 1: "get " takes four, so the quote stands at column 5.
  EXPECT_THAT(errorOf("get \"/Hub"), HasSubstr("unterminated quote: the \" at column 5"));
}

TEST_F(ConsoleTest, AScriptStopsAtItsFirstErrorNamingTheLine) {
  std::istringstream script(
      "# a comment, then a blank line\n"
      "\n"
      "get /Hub.title\n"
      "set /Hub.title \"a b\"   # trailing comment\n"
      "get /Hub.title\n"
      "get /Hub.nothing\n"
      "get /Spare.title\n");
  EXPECT_EQ(console.run(script, "test.fps"), 1);
  EXPECT_EQ(out.str(), "hub\na b\n");
  EXPECT_THAT(err.str(), StartsWith("test.fps:6: bad target '/Hub.nothing'"));
}

TEST_F(ConsoleTest, ALineOverTheLengthLimitIsRefusedBeforeItRuns) {
  const std::size_t limit = app::Console::maxLineLength;
  std::string atLimit = "get /Hub.title";
  // Padding with spaces brings the line to exactly the limit without changing its meaning, so it
  // must still run. The second line is one byte longer. Had it run, the title would be "changed".
  atLimit.resize(limit, ' ');
  std::string overLimit = "set /Hub.title changed";
  overLimit.resize(limit + 1, ' ');
  std::istringstream script(atLimit + "\n" + overLimit + "\nget /Hub.title\n");
  EXPECT_EQ(console.run(script, "test.fps"), 1);
  EXPECT_EQ(out.str(), "hub\n");
  EXPECT_THAT(err.str(), StartsWith(fmt::format("test.fps:2: the line is {} bytes long, over the "
                                                "console's limit of {} bytes (1 MB)",
                                                limit + 1, limit)));
  EXPECT_EQ(hubProbe->title, "hub");
}

TEST_F(ConsoleTest, AScriptWithoutErrorsSucceeds) {
  // #3 is the probe on /Spare, which has counted both frames. A passed expectation prints nothing
  // and the script returns 0.
  std::istringstream script("frames 2\nexpect get @ConsoleProbe#3.frames == 2\n");
  EXPECT_EQ(console.run(script, "test.fps"), 0);
  EXPECT_EQ(err.str(), "");
}

}  // namespace
}  // namespace console_test
