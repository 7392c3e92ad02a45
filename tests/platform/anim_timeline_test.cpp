/*
 * Plays a one-second timeline in frames of 0.125 s and checks movement, calls and the stopped
 * event. Calls reach a probe component that writes to a shared journal, and the fixture's stopped
 * listener writes there too, so one list shows the order of both. Entries end in the frame number:
 * frame n has timeline time n × 0.125 when Play comes before the first step. SetUp clears the
 * journal, which outlives the single test.
 */
#include <gtest/gtest.h>

#include <functional>

#include "anim_test_data.h"
#include "anim_test_math.h"
#include "platform/runtime/log.h"
#include "runtime_test_support.h"

namespace {

// Global because both the probe, which has no link to the fixture, and the fixture's listener
// append to it.
std::vector<std::string> journal;

// Notes each call a timeline makes on it, with the frame.
class TimelineCallProbe : public eng::Component {
  ENGINE_CLASS(TimelineCallProbe, eng::Component)
  void Mark() { journal.push_back(fmt::format("mark@{}", world().time.frame)); }
  void Note(const std::string& text) {
    journal.push_back(fmt::format("{}@{}", text, world().time.frame));
  }
  // Timeline calls find their method by these names, the same strings the tests pass to call.
  static void bind(eng::Binder<TimelineCallProbe>& b) {
    b.method("Mark", &TimelineCallProbe::Mark);
    b.method("Note", &TimelineCallProbe::Note);
  }
};

}  // namespace

ENGINE_REGISTER(TimelineCallProbe)

namespace {

// A one-second cutscene sliding its child Actor 10 m along x; Prop is a separate root.
struct TimelineTest : runtime_test::WorldTest {
  TimelineTest() : WorldTest(0.125f) {}
  eng::GameObject* cutscene = nullptr;
  eng::GameObject* actor = nullptr;
  eng::GameObject* prop = nullptr;
  eng::TimelinePlayer* player = nullptr;
  TimelineCallProbe* probe = nullptr;
  // Keeps the argument of every stopped event, so tests can check both how often it came and what
  // it carried.
  std::vector<eng::Value> stops;

  void SetUp() override {
    journal.clear();
    WorldTest::SetUp();
    // Lasts until SetUp returns, so the player gets its track and listener before it comes alive.
    eng::World::Construction hold(world);
    cutscene = world.createObject("Cutscene");
    actor = world.createObject("Actor", cutscene);
    prop = world.createObject("Prop");
    probe = prop->addComponent<TimelineCallProbe>();
    player = cutscene->addComponent<eng::TimelinePlayer>();
    player->tracks = {
        track("Actor", eng::TrackProperty::Position, {{0, {0, 0, 0}}, {1, {10, 0, 0}}})};
    // The listener captures the fixture and is attached to this player only; other players in a
    // test leave no stopped entry.
    player->stopped.addListener([this](const eng::Value& v) {
      stops.push_back(v);
      journal.push_back(fmt::format("stopped@{}", world.time.frame));
    });
  }
};

TEST_F(TimelineTest, PlayingOutRaisesStoppedOnceWithThePlayer) {
  player->Play();
  // Six frames make 0.75 s, so the actor is at 7.5 of 10 and the timeline still runs.
  steps(6);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_TRUE(vecNear(actor->transform().localPosition, {7.5f, 0, 0}));
  EXPECT_TRUE(stops.empty());
  steps(2);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_TRUE(vecNear(actor->transform().localPosition, {10, 0, 0}));
  // Four frames past the end would show a repeated stopped event or a restart.
  steps(4);
  ASSERT_EQ(stops.size(), 1u);
  // The type is asserted first because the next line reads the value as that type.
  ASSERT_TRUE(stops[0].is<eng::Ref<eng::Component>>());
  EXPECT_EQ(stops[0].as<eng::Ref<eng::Component>>().get(), player);
  EXPECT_EQ(player->time, 0) << "a finished timeline starts over when played again";
}

// One way of ending a play, or of not having one. The action gets the whole fixture so that it can
// step the world as well as use the player; the count is of stopped events seen once the action
// returns.
struct StopCase {
  const char* name;
  std::function<void(TimelineTest&)> act;
  size_t expectedStops;
};

struct TimelineStopTest : TimelineTest, ::testing::WithParamInterface<StopCase> {};

// No frame follows the action, so a stop made by hand or by deactivation has to raise the event at
// once and not on the next step.
TEST_P(TimelineStopTest, RaisesStoppedOnlyWhenAPlayEnds) {
  GetParam().act(*this);
  EXPECT_EQ(stops.size(), GetParam().expectedStops);
  EXPECT_FALSE(player->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Cases, TimelineStopTest,
                         ::testing::Values(StopCase{"StopBeforePlaying",
                                                    [](TimelineTest& t) { t.player->Stop(); }, 0},
                                           StopCase{"StopWhilePlaying",
                                                    [](TimelineTest& t) {
                                                      t.player->Play();
                                                      // Two frames reach 0.25 of 1 s, so the play is cut
                                                      // short and does not run out by itself.
                                                      t.steps(2);
                                                      t.player->Stop();
                                                    },
                                                    1},
                                           StopCase{"StopTwice",
                                                    [](TimelineTest& t) {
                                                      t.player->Play();
                                                      // No frame has passed since Play, yet this ends a
                                                      // play and counts; the second Stop finds nothing
                                                      // playing and adds nothing.
                                                      t.player->Stop();
                                                      t.player->Stop();
                                                      // Ten frames make 1.25 s, more than the timeline's
                                                      // length, so a play that had survived the stops
                                                      // would end here and raise the count.
                                                      t.steps(10);
                                                    },
                                                    1},
                                           StopCase{"StopAfterPlayingOut",
                                                    [](TimelineTest& t) {
                                                      t.player->Play();
                                                      t.steps(10);
                                                      t.player->Stop();
                                                    },
                                                    1},
                                           StopCase{"DeactivatedWhilePlaying",
                                                    [](TimelineTest& t) {
                                                      t.player->Play();
                                                      t.steps(2);
                                                      t.cutscene->setActive(false);
                                                    },
                                                    1},
                                           StopCase{"PlayedTwiceToTheEnd",
                                                    [](TimelineTest& t) {
                                                      t.player->Play();
                                                      t.steps(10);
                                                      // The first play went back to time 0 at its end, so
                                                      // this one runs the full second and raises stopped
                                                      // again.
                                                      t.player->Play();
                                                      t.steps(10);
                                                    },
                                                    2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimelineTest, StoppingLeavesTheTargetsWhereTheyAre) {
  player->Play();
  steps(2);
  player->Stop();
  steps(4);
  // Two frames moved the actor to 0.25 × 10 = 2.5; the four after Stop neither carry it on nor put
  // it back.
  EXPECT_TRUE(vecNear(actor->transform().localPosition, {2.5f, 0, 0}));
}

TEST_F(TimelineTest, CallsAreMadeOnceAsTheTimePassesThemAndBeforeStopped) {
  // Listed out of time order on purpose: the calls have to come out by time, not by position in
  // the list.
  player->calls = {call(0.5f, probe, "Mark"), call(0, probe, "Mark"),
                   call(0.3f, probe, "Note", "door"), call(1, probe, "Mark")};
  player->Play();
  steps(12);
  // The call at 0 comes in the first frame. The one at 0.3 waits for frame 3, since 2 × 0.125 =
  // 0.25 is too early and 0.375 is past it. The call at 1 and the end share frame 8, with the call
  // first.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"mark@1", "door@3", "mark@4", "mark@8", "stopped@8"}));
}

TEST_F(TimelineTest, PausedTimelineNeitherMovesNorCalls) {
  player->calls = {call(0, probe, "Mark")};
  world.time.timeScale = 0;
  player->Play();
  steps(8);
  // Not even the call at time 0 is made, though a running timeline makes it in its first frame.
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(player->time, 0);
  EXPECT_TRUE(player->isPlaying());
}

TEST_F(TimelineTest, WritingTimeJumpsOverTheCallsInBetween) {
  player->calls = {call(0.5f, probe, "Note", "skipped"), call(0.75f, probe, "Note", "landed")};
  player->Play();
  steps(1);
  // The next frame covers 0.75 to 0.875. A call exactly at the written time is still made, the one
  // at 0.5 is passed over, and the actor lands at 8.75.
  player->time = 0.75f;
  steps(1);
  EXPECT_EQ(journal, std::vector<std::string>{"landed@2"});
  EXPECT_TRUE(vecNear(actor->transform().localPosition, {8.75f, 0, 0}));
}

TEST_F(TimelineTest, ReferenceTargetsMoveAndADestroyedOneMovesNothing) {
  // The track still names Actor as its target path, but a set reference goes before the path, so
  // Prop moves and Actor stays.
  player->tracks[0].object = prop;
  player->Play();
  steps(4);
  EXPECT_TRUE(vecNear(prop->transform().localPosition, {5, 0, 0}));
  EXPECT_TRUE(vecNear(actor->transform().localPosition, {0, 0, 0}));

  player->Stop();
  // The track keeps its reference to the destroyed object, and that must not make it fall back to
  // the path.
  world.destroy(prop);
  steps(1);
  player->tracks[0].target = "";  // the player's own object, were the empty reference ignored
  player->Play();
  steps(4);
  EXPECT_TRUE(vecNear(cutscene->transform().localPosition, {0, 0, 0}));
}

TEST_F(TimelineTest, PlayOnEnableStartsWithTheObject) {
  eng::GameObject* second;
  eng::TimelinePlayer* other;
  {
    // The inner block ends the hold; the pointers are declared outside it because the rest of the
    // test uses them.
    eng::World::Construction hold(world);
    second = world.createObject("Second");
    second->setActive(false);
    other = second->addComponent<eng::TimelinePlayer>();
    other->playOnEnable = true;
    other->calls = {call(0, probe, "Mark")};
  }
  steps(2);
  EXPECT_FALSE(other->isPlaying());
  second->setActive(true);
  // Activation starts the play at once, before any frame.
  EXPECT_TRUE(other->isPlaying());
  steps(1);
  // Two frames went by while the object was inactive, so the call at 0 falls in frame 3.
  EXPECT_EQ(journal, std::vector<std::string>{"mark@3"});
  EXPECT_FALSE(other->isPlaying()) << "a timeline of length 0 plays out on its first frame";
}

TEST_F(TimelineTest, ACallWithoutATargetIsReported) {
  player->calls = {call(0.25f, nullptr, "Mark")};
  player->Play();
  // Four frames reach 0.5 s; the call is due in the second, and the two frames after it must not
  // report it again.
  steps(4);
  auto lines = eng::Log::drain();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].text.find("'Mark'"), std::string::npos) << lines[0].text;
  EXPECT_TRUE(player->isPlaying()) << "the rest of the timeline plays on";
}

}  // namespace
