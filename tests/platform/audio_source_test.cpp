/*
 * Plays clips and one-shots on an audio source and checks its state, its log lines and its global
 * counters. The fixture writes a small clips.json with lengths in seconds and points the scene
 * files at it, and the source helper adds a configured component. Frames last 0.01 s, and tests
 * with a time limit use runFor. Reading the log drains it, so each check sees only the lines since
 * the last one.
 */
#include "platform/audio/audio_source.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/audio_counts.h"
#include "platform/scene/scene_files.h"
#include "runtime_test_support.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A scenes directory of its own whose audio/clips.json names a few clips.
struct AudioSourceTest : runtime_test::WorldTest {
  AudioSourceTest() : WorldTest(0.01f) {}
  // The process id and the test name give each test its own directory. A parameterised test's name
  // holds a slash, which adds a level to the path, so the parents have to be created too.
  fs::path scenes =
      fs::temp_directory_path() / ("fps-audio-test-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  eng::GameObject* speaker = world.createObject("Speaker");

  void SetUp() override {
    WorldTest::SetUp();
    fs::remove_all(scenes);
    fs::create_directories(scenes / "audio");
    // "broken" has text where a number belongs, for the test of an unusable length.
    std::ofstream(scenes / "audio" / "clips.json")
        << R"({"music": 2, "half": 0.5, "hit": 0.2, "broken": "long"})";
    eng::SceneFiles::of(world).setDirectory(scenes);
    // The counters are static and carry over from one test to the next, so each test starts them
    // at zero.
    eng::AudioCounts::plays = eng::AudioCounts::oneShots = eng::AudioCounts::stops =
        eng::AudioCounts::muteChanges = 0;
  }
  void TearDown() override { fs::remove_all(scenes); }

  // Adds the component under a hold, so clip and playOnEnable are set before it is enabled. The
  // hold ends on return, and with playOnEnable the source is already playing when the caller gets
  // it. A null object means the speaker.
  eng::AudioSource* source(const char* clip, bool playOnEnable, eng::GameObject* on = nullptr) {
    eng::World::Construction hold(world);
    auto* s = (on ? on : speaker)->addComponent<eng::AudioSource>();
    s->clip = clip;
    s->playOnEnable = playOnEnable;
    return s;
  }
  // Drains the whole log and drops lines that do not start with "audio:", so whatever is left out
  // here is gone for later reads.
  static std::vector<std::string> audioLines() {
    std::vector<std::string> out;
    for (const eng::LogLine& line : eng::Log::drain())
      if (line.text.starts_with("audio:")) out.push_back(line.text);
    return out;
  }
};

TEST_F(AudioSourceTest, PlayOnEnableStartsWhenActivated) {
  auto* s = source("music", true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(eng::AudioCounts::plays, 1);
  EXPECT_THAT(audioLines(), ElementsAre(R"(audio: /Speaker plays "music" (2.00 s))"));
}

TEST_F(AudioSourceTest, WithoutPlayOnEnableItWaitsForPlay) {
  auto* s = source("music", false);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  EXPECT_TRUE(s->isPlaying());
}

// A way to silence a source, given the source and the parent of its object. The unnamed namespace
// keeps this apart from the timeline tests' struct of the same name.
struct StopCase {
  const char* name;
  std::function<void(eng::AudioSource&, eng::GameObject& parent)> silence;
  // gtest prints the parameter through this operator, so a failure shows the case name and not raw
  // bytes.
  friend std::ostream& operator<<(std::ostream& out, const StopCase& c) { return out << c.name; }
};

class AudioSourceSilenced : public AudioSourceTest,
                            public ::testing::WithParamInterface<StopCase> {};

TEST_P(AudioSourceSilenced, StopsWhatItPlays) {
  eng::GameObject* parent = world.createObject("Room");
  // Reparenting gives the parent case something to deactivate and changes the logged path to
  // /Room/Speaker.
  speaker->setParent(parent);
  auto* s = source("music", true);
  s->PlayOneShot("hit");
  // Called to discard the lines about starting, so that the check below sees the stop alone.
  audioLines();
  GetParam().silence(*s, *parent);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->playingOneShots(), 0);
  // The clip and the one-shot end together and count as a single stop with a single log line.
  EXPECT_EQ(eng::AudioCounts::stops, 1);
  EXPECT_THAT(audioLines(), ElementsAre(R"(audio: /Room/Speaker stops "music" and 1 one-shot)"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AudioSourceSilenced,
    ::testing::Values(
        StopCase{"Disabled", [](eng::AudioSource& s, eng::GameObject&) { s.setEnabled(false); }},
        StopCase{"ObjectDeactivated",
                 [](eng::AudioSource& s, eng::GameObject&) { s.gameObject().setActive(false); }},
        StopCase{"ParentDeactivated",
                 [](eng::AudioSource&, eng::GameObject& parent) { parent.setActive(false); }},
        StopCase{"Stopped", [](eng::AudioSource& s, eng::GameObject&) { s.Stop(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, SourceOnAnInactiveObjectDoesNotPlayUntilActivated) {
  speaker->setActive(false);
  auto* s = source("music", true);
  s->Play();
  s->PlayOneShot("hit");
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->playingOneShots(), 0);
  // Requests made while the object is inactive are dropped before they are counted.
  EXPECT_EQ(eng::AudioCounts::plays + eng::AudioCounts::oneShots, 0);

  speaker->setActive(true);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(eng::AudioCounts::plays, 1);
}

TEST_F(AudioSourceTest, DisabledSourceDoesNotPlay) {
  auto* s = source("music", false);
  s->setEnabled(false);
  s->Play();
  EXPECT_FALSE(s->isPlaying());
}

// Times are seconds since Play. They lie 0.05 s to either side of the expected end, five frames,
// so rounding of the frame sum cannot tip a check.
struct LengthCase {
  float pitch;
  bool loop;
  float stillPlayingAt;
  float endedAt;  // 0: never
  const char* logged;
  friend std::ostream& operator<<(std::ostream& out, const LengthCase& c) {
    return out << "pitch " << c.pitch << (c.loop ? ", looping" : "");
  }
};

class AudioSourceLength : public AudioSourceTest,
                          public ::testing::WithParamInterface<LengthCase> {};

TEST_P(AudioSourceLength, PlaysForTheClipLengthOverPitch) {
  auto* s = source("half", false);
  s->pitch = GetParam().pitch;
  s->loop = GetParam().loop;
  s->Play();
  // The logged length is already divided by pitch: 0.5 s at pitch 2 gives "(0.25 s)", at pitch 0.5
  // "(1.00 s)".
  EXPECT_THAT(audioLines(), ElementsAre(HasSubstr(GetParam().logged)));
  runFor(GetParam().stillPlayingAt);
  EXPECT_TRUE(s->isPlaying());
  if (GetParam().endedAt > 0) {
    // runFor counts from now, so only the difference is run: 0.55 - 0.45 = 0.1 s in the first
    // case.
    runFor(GetParam().endedAt - GetParam().stillPlayingAt);
    EXPECT_FALSE(s->isPlaying());
  }
}

// The looping case runs 5 s, ten times the clip's length, and logs the length of one pass.
INSTANTIATE_TEST_SUITE_P(Pitches, AudioSourceLength,
                         ::testing::Values(LengthCase{1, false, 0.45f, 0.55f, "(0.50 s)"},
                                           LengthCase{2, false, 0.2f, 0.3f, "(0.25 s)"},
                                           LengthCase{0.5f, false, 0.95f, 1.05f, "(1.00 s)"},
                                           LengthCase{1, true, 5, 0, "(0.50 s, looping)"}));

TEST_F(AudioSourceTest, ClipLengthRunsOnGameTime) {
  auto* s = source("half", true);
  world.time.timeScale = 0;
  // One second is twice the clip's length, but with game time stopped none of it counts.
  runFor(1);
  EXPECT_TRUE(s->isPlaying());
  world.time.timeScale = 1;
  runFor(0.55f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapWithoutStoppingTheClip) {
  auto* s = source("music", true);
  s->PlayOneShot("hit");
  // "hit" runs from 0 to 0.2 s and "half" from 0.1 to 0.6 s. The checks fall at 0.1 with both
  // playing, at 0.25 with "half" alone and at 0.75 with neither, while the 2 s clip plays
  // throughout.
  runFor(0.1f);
  s->PlayOneShot("half");
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->playingOneShots(), 2);
  runFor(0.15f);
  EXPECT_EQ(s->playingOneShots(), 1);
  runFor(0.5f);
  EXPECT_EQ(s->playingOneShots(), 0);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(eng::AudioCounts::plays, 1);
  EXPECT_EQ(eng::AudioCounts::oneShots, 2);
  EXPECT_THAT(audioLines(), ElementsAre(HasSubstr("plays \"music\""),
                                        R"(audio: /Speaker plays one-shot "hit" (0.20 s))",
                                        HasSubstr("plays one-shot \"half\"")));
}

TEST_F(AudioSourceTest, UnknownClipPlaysNothingAndIsReportedOnce) {
  auto* s = source("missing", false);
  s->Play();
  // Repeats the request to show that the same unknown clip is not reported twice.
  s->Play();
  s->PlayOneShot("broken");  // named in the file, but without a usable length
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->playingOneShots(), 0);
  EXPECT_EQ(eng::AudioCounts::plays + eng::AudioCounts::oneShots, 0);
  // The bad entry is reported from the file itself and again when a source asks for it. Column 49,
  // counted from 1, is the opening quote of "long".
  EXPECT_THAT(errors(),
              ElementsAre(HasSubstr(R"(clips.json:1:49: clip "broken" has length "long")"),
                          HasSubstr(R"(/Speaker wants clip "missing")"),
                          HasSubstr(R"(wants clip "broken")")));
}

TEST_F(AudioSourceTest, MissingClipsFileIsReportedWithItsPath) {
  // SetUp wrote the file, but no source has asked for a clip yet, so removing it now is early
  // enough.
  fs::remove(scenes / "audio" / "clips.json");
  source("music", true);
  EXPECT_THAT(errors(), ::testing::Contains(HasSubstr("audio/clips.json")));
  EXPECT_EQ(eng::AudioCounts::plays, 0);
}

TEST_F(AudioSourceTest, ClipsFileThatIsNotJsonIsReportedWithLineAndColumn) {
  std::ofstream(scenes / "audio" / "clips.json") << "{\n  \"music\": 2,\n  \"half\" 0.5\n}";
  source("music", true);
  EXPECT_THAT(errors(), ::testing::Contains(HasSubstr("audio/clips.json:3:10: not valid JSON")));
  EXPECT_EQ(eng::AudioCounts::plays, 0);
}

TEST_F(AudioSourceTest, MuteChangesAreLoggedAndCountedHoweverMade) {
  eng::AudioSource* s;
  {
    // Assignments made under the hold count as initial data and are neither logged nor counted.
    eng::World::Construction hold(world);
    s = speaker->addComponent<eng::AudioSource>();
    s->mute = true;  // scene data: no change to report
  }
  EXPECT_EQ(eng::AudioCounts::muteChanges, 0);
  s->mute = false;
  s->mute = true;
  // Writing the value it already has is not a change, so this adds neither a line nor a count.
  s->mute = true;
  // Setting the field through reflection is noticed just like a direct assignment and makes the
  // third change.
  eng::AudioSource::staticClass().findField("mute")->set(s, eng::Value(false));
  EXPECT_EQ(eng::AudioCounts::muteChanges, 3);
  EXPECT_THAT(audioLines(), ElementsAre("audio: /Speaker unmuted", "audio: /Speaker muted",
                                        "audio: /Speaker unmuted"));
}

}  // namespace
