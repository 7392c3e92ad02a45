// The pref commands on a store in a temporary file.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>

#include "console_fixture.h"
#include "platform/prefs/preferences.h"

namespace console_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Runs the pref commands through the console fixture and checks both what they print and what the
// engine's Preferences then returns. The fixture empties its folder, opens a store there and
// installs it; its destructor uninstalls the store before deleting the folder. A test therefore
// starts without any keys left by another. The folder name carries the process id, which keeps
// test processes running at the same time apart. The last test installs a null store instead and
// expects an error.
struct ConsolePrefTest : ConsoleTest {
  ConsolePrefTest() {
    fs::remove_all(dir);
    eng::Preferences::install(eng::PreferenceStore::open(dir / "prefs.sqlite"));
  }
  ~ConsolePrefTest() override {
    eng::Preferences::install(nullptr);
    fs::remove_all(dir);
  }
  const fs::path dir =
      fs::temp_directory_path() / ("fps-console-prefs-" + std::to_string(getpid()));
};

TEST_F(ConsolePrefTest, ValuesReadBackInTheTypeTheyWereSet) {
  run("pref set LevelsPrefs int 7");
  run("pref set Sensitivity float 0.35");
  run("pref set Name string \"LEVEL  07: Dawn\"");
  EXPECT_EQ(run("pref get LevelsPrefs"), "7");
  EXPECT_EQ(run("pref get Sensitivity"), "0.35");
  EXPECT_EQ(run("pref get Name"), "LEVEL  07: Dawn");
  // Reading through the engine's own API shows that the command stored a real int and a real
  // float, not text that merely prints the same.
  EXPECT_EQ(eng::Preferences::get().getInt("LevelsPrefs"), 7);
  EXPECT_EQ(eng::Preferences::get().getFloat("Sensitivity"), 0.35f);
  run("pref set LevelsPrefs string seven");  // a write replaces the type too
  EXPECT_EQ(run("pref get LevelsPrefs"), "seven");
  EXPECT_EQ(run("pref get LevelsPrefs int"), "0");
}

TEST_F(ConsolePrefTest, ValuesPrintInTheirStoredTypeAndATypeWordReadsAsTheGameWould) {
  run("pref set Zero int 0");
  run("pref set Empty string \"\"");
  // Negative zero has to keep its sign through the store and the printing, so -0 is expected back
  // rather than 0.
  run("pref set NegativeZero float -0");
  run("pref set Four float 4");
  EXPECT_EQ(run("pref get Zero"), "0");
  EXPECT_EQ(run("pref get Empty"), "");
  EXPECT_EQ(run("pref get NegativeZero"), "-0");
  EXPECT_EQ(run("pref get Four"), "4");
  // A type word reads as the game does: another type's key, or an absent one, gives the default.
  EXPECT_EQ(run("pref get Four int"), "0");
  EXPECT_EQ(run("pref get Absent int"), "0");
  EXPECT_EQ(run("pref get Absent float"), "0");
  EXPECT_EQ(run("pref get Absent string"), "");
  // Without a type word an absent key is an error, so a script cannot mistake it for a stored 0 or
  // an empty string.
  EXPECT_THAT(errorOf("pref get Absent"),
              HasSubstr("there is no preference 'Absent' (the game reads it as 0 or \"\"); name a "
                        "type to print that default: pref get Absent int|float|string"));
  EXPECT_THAT(errorOf("pref get Zero number"), HasSubstr("'number' is not a preference type"));
}

TEST_F(ConsolePrefTest, HasDeleteAndClear) {
  run("pref set A int 1");
  run("pref set B int 2");
  EXPECT_EQ(run("pref has A"), "true");
  run("pref delete A");
  EXPECT_EQ(run("pref has A"), "false");
  EXPECT_THAT(errorOf("pref get A"), HasSubstr("there is no preference 'A'"));
  run("pref clear");
  EXPECT_EQ(run("pref has B"), "false");
}

TEST_F(ConsolePrefTest, BadTypesAndValuesAreRejected) {
  EXPECT_THAT(errorOf("pref set A number 1"), HasSubstr("'number' is not a preference type"));
  EXPECT_THAT(errorOf("pref set A int 1.5"), HasSubstr("'1.5' is not a whole number"));
  EXPECT_THAT(errorOf("pref set A float x"), HasSubstr("'x' is not a number"));
  EXPECT_THAT(errorOf("pref set A float nan"), HasSubstr("'nan' is not a finite number"));
  // 1e10 fits in a float, so it is the command's own range that refuses it.
  EXPECT_THAT(errorOf("pref set A float 1e10"), HasSubstr("from -1000000000 to 1000000000"));
  EXPECT_THAT(errorOf("pref set A int"), HasSubstr("pref set takes 3 words after it, got 2"));
  // None of the refused lines may have created the key.
  EXPECT_EQ(run("pref has A"), "false");
}

TEST_F(ConsoleTest, PrefCommandsWithoutAStoreSaySoInsteadOfCrashing) {
  eng::Preferences::install(nullptr);
  EXPECT_THAT(errorOf("pref has A"), HasSubstr("no preference store is installed"));
}

}  // namespace
}  // namespace console_test
