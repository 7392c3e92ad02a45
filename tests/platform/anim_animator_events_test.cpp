/*
 * Runs an eng::Animator over clips with timed events and checks on which frames, and with which
 * arguments, those events call methods on components of the same object. Each test builds its clip
 * first, may then change the time scale or the object, and advances the world with steps. The
 * results are read from the vectors the probe filled during those steps.
 */
#include <gtest/gtest.h>

#include "anim_test_data.h"
#include "platform/runtime/log.h"
#include "runtime_test_support.h"

namespace {

// Records the frames at which animation events reach it, and their arguments.
class AnimEventProbe : public eng::Component {
  ENGINE_CLASS(AnimEventProbe, eng::Component)
  std::vector<uint64_t> hitFrames;
  std::vector<std::string> said;
  std::vector<float> amounts;
  void Hit() { hitFrames.push_back(world().time.frame); }
  void Say(const std::string& text) { said.push_back(text); }
  void Amount(float value) { amounts.push_back(value); }
  // Clip events find their method by these strings, so they must match the names given to event()
  // in the tests.
  static void bind(eng::Binder<AnimEventProbe>& b) {
    b.method("Hit", &AnimEventProbe::Hit);
    b.method("Say", &AnimEventProbe::Say);
    b.method("Amount", &AnimEventProbe::Amount);
  }
};

}  // namespace

ENGINE_REGISTER(AnimEventProbe)

namespace {

struct AnimatorEventsTest : runtime_test::WorldTest {
  // 0.125 has an exact binary form, so summed frame times land exactly on event times such as 0.5.
  AnimatorEventsTest() : WorldTest(0.125f) {}
  eng::GameObject* object = world.createObject("Dancer");
  AnimEventProbe* probe = nullptr;
  eng::Animator* animator = nullptr;

  void build(eng::AnimClip clip) {
    // Lives until build returns, so the clip is in place before the hold ends.
    eng::World::Construction hold(world);
    probe = object->addComponent<AnimEventProbe>();
    animator = object->addComponent<eng::Animator>();
    animator->states = {std::move(clip)};
  }
};

struct EventCase {
  const char* name;
  float length;
  bool loop;
  float eventTime;
  float frameTime;
  int frames;
  float timeScale;
  // One entry per firing, so a frame number repeats when several passes fit into that frame.
  std::vector<uint64_t> expectedFrames;
};

struct AnimatorEventTimingTest : AnimatorEventsTest, ::testing::WithParamInterface<EventCase> {};

// An event at 0.3 falls between 0.25 and 0.375 and so fires in frame 3; looping a 1 s clip repeats
// it 8 frames later, in 11 and 19. A frame landing on the loop end still belongs to the old pass:
// an event at 1 fires in frame 8, one at 0 not before frame 9. Half time scale moves 0.0625 s a
// frame, reaching 0.5 in frame 8.
TEST_P(AnimatorEventTimingTest, FiresOncePerPassOfItsTime) {
  const EventCase& c = GetParam();
  build(clip("Clip", c.length, c.loop, {event(c.eventTime, "Hit")}));
  world.time.timeScale = c.timeScale;
  steps(c.frames, c.frameTime);
  EXPECT_EQ(probe->hitFrames, c.expectedFrames);
}

// Frames of 0.125 s: frame n ends at clip time n / 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorEventTimingTest,
    ::testing::Values(EventCase{"BetweenFrames", 1, false, 0.3f, 0.125f, 16, 1, {3}},
                      EventCase{"FrameLandsExactlyOnIt", 1, false, 0.5f, 0.125f, 16, 1, {4}},
                      EventCase{"AtTimeZero", 1, false, 0, 0.125f, 16, 1, {1}},
                      EventCase{"AtTheEndOfAClipThatStops", 1, false, 1, 0.125f, 16, 1, {8}},
                      EventCase{"OncePerLoopPass", 1, true, 0.3f, 0.125f, 24, 1, {3, 11, 19}},
                      EventCase{"AtTheLoopEnd", 1, true, 1, 0.125f, 24, 1, {8, 16, 24}},
                      EventCase{"AtTheLoopStart", 1, true, 0, 0.125f, 24, 1, {1, 9, 17}},
                      EventCase{
                          "FrameSpanningSeveralLoops", 0.25f, true, 0.1f, 1, 1, 1, {1, 1, 1, 1}},
                      EventCase{"HalfTimeScale", 1, false, 0.5f, 0.125f, 16, 0.5f, {8}},
                      EventCase{"PausedByTimeScaleZero", 1, true, 0, 0.125f, 16, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorEventsTest, PausedFramesNeitherFireNorRefireAndResumeWhereTheyStopped) {
  build(clip("Clip", 1, false, {event(0.5f, "Hit"), event(0.625f, "Hit")}));
  steps(4);  // lands exactly on 0.5
  world.time.timeScale = 0;
  steps(10);
  EXPECT_FLOAT_EQ(animator->stateTime(), 0.5f);
  world.time.timeScale = 1;
  steps(4);
  // The frame counter runs on during the pause: frames 5 to 14 stand still, and frame 15 moves
  // from 0.5 to 0.625.
  EXPECT_EQ(probe->hitFrames, (std::vector<uint64_t>{4, 15}));
}

TEST_F(AnimatorEventsTest, ReachesEveryBehaviourWithTheOperationAndPassesItsArgument) {
  build(clip("Clip", 1, false,
             {event(0.1f, "Hit"), event(0.1f, "Say", "open"), event(0.1f, "Amount", "", 2.5f)}));
  AnimEventProbe* second = object->addComponent<AnimEventProbe>();
  steps(1);
  for (AnimEventProbe* p : {probe, second}) {
    EXPECT_EQ(p->hitFrames.size(), 1u);
    EXPECT_EQ(p->said, std::vector<std::string>{"open"});
    EXPECT_EQ(p->amounts, std::vector<float>{2.5f});
  }
}

TEST_F(AnimatorEventsTest, AnOperationNoBehaviourHasIsReported) {
  build(clip("Clip", 1, false, {event(0.1f, "Explode")}));
  steps(1);
  auto lines = eng::Log::drain();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].error());
  EXPECT_NE(lines[0].text.find("'Explode'"), std::string::npos) << lines[0].text;
}

// The animator itself receives the "Play" event. "Hit" has the same time but is listed later, so
// it is dropped once the state has changed.
TEST_F(AnimatorEventsTest, AnEventThatSwitchesStateDropsTheRestOfTheOldClipsEvents) {
  build(clip("First", 1, false, {event(0.1f, "Play", "Second"), event(0.1f, "Hit")}));
  animator->states.push_back(clip("Second", 1));
  steps(1);
  EXPECT_EQ(animator->currentState(), "Second");
  EXPECT_TRUE(probe->hitFrames.empty());
}

}  // namespace
