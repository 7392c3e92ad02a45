// `fps check` over scenes directories written by the test, and over the project's own scenes.
#include "app/check.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fps_process.h"
#include "platform/runtime/reflection.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

class CheckTest : public ::testing::Test {
 protected:
  CheckTest() { fs::create_directories(dir_); }
  ~CheckTest() override { fs::remove_all(dir_); }
  void scene(const std::string& name, const std::string& json) {
    std::ofstream(dir_ / (name + ".json")) << json;
  }
  ProcessResult check() { return runFps({"check", "--scenes", dir_.string()}); }

  fs::path dir_ =
      fs::temp_directory_path() / ("fps-check-" + std::to_string(getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(CheckTest, ValidScenesPass) {
  scene("Good", R"({"objects": [{"name": "A", "components": [{"type": "Text", "text": "x"}]}]})");
  const ProcessResult r = check();
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
}

TEST_F(CheckTest, EveryErrorOfEveryFileIsPrintedWithItsPlace) {
  scene("Good", R"({"objects": [{"name": "A"}]})");
  scene("Bad", "{\"objects\": [\n  {\"name\": \"A\", \"components\": [{\"type\": \"Nope\"}]}\n]}");
  scene("Worse",
        "{\"objects\": [\n  {\"name\": \"B\", \"components\": [{\"type\": \"Text\", "
        "\"text\": 3}]}\n]}");
  const ProcessResult r = check();
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("Bad.json:2:"));
  EXPECT_THAT(r.err, HasSubstr("'Nope'"));
  EXPECT_THAT(r.err, HasSubstr("Worse.json:2:"));
  EXPECT_THAT(r.err, HasSubstr("2 errors in the scenes and templates of"));
}

// Two kilobytes of templates that each place the next twice, 24 levels deep, would make 2^24
// objects; the check refuses them at the object limit and exits with the usual error lines.
TEST_F(CheckTest, AFanOutOfTemplatesIsAnErrorLineNamingTheFileAndChain) {
  fs::create_directories(dir_ / "templates");
  scene("Fan", R"({"objects": [{"template": "T1"}, {"template": "T1"}]})");
  for (int level = 1; level < 24; ++level)
    std::ofstream(dir_ / "templates" / ("T" + std::to_string(level) + ".json")) << fmt::format(
        R"({{"name": "T{0}", "children": [{{"template": "T{1}"}}, {{"template": "T{1}"}}]}})",
        level, level + 1);
  std::ofstream(dir_ / "templates" / "T24.json") << R"({"name": "T24"})";
  const ProcessResult r = check();
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("templates/T8.json:1:"));
  EXPECT_THAT(r.err, HasSubstr("more than 100000 objects"));
  EXPECT_THAT(r.err, HasSubstr("(templates/T1.json -> templates/T2.json -> templates/T3.json"));
  EXPECT_THAT(r.err, HasSubstr("1 error in the scenes and templates of"));
}

// A blink period of 0 or less would repeat without end within one frame: the check refuses it at
// the value, in scenes and templates alike, naming the object, the component and the field.
TEST_F(CheckTest, RefusesABlinkPeriodOfZeroOrLess) {
  struct Case {
    const char* file;
    const char* root;
    const char* delay;
    const char* error;
  };
  const Case cases[] = {
      {"Zero.json", "Alarm", "0",
       "Zero.json:2:73: /Alarm: BlinkAnimScript.blink_Delay: must be above 0, got 0; give a "
       "positive number"},
      {"Negative.json", "Alarm", "-0.5",
       "Negative.json:2:73: /Alarm: BlinkAnimScript.blink_Delay: must be above 0, got -0.5; "
       "give a positive number"},
      {"templates/Beacon.json", "Beacon", "-2",
       "templates/Beacon.json:2:74: /Beacon: BlinkAnimScript.blink_Delay: must be above 0, got "
       "-2; give a positive number"},
  };
  fs::create_directories(dir_ / "templates");
  for (const Case& c : cases) {
    const std::string entry = fmt::format(
        "{{\"name\": \"{0}\", \"components\": [\n  {{\"type\": \"BlinkAnimScript\", "
        "\"ObjectToBlink\": \"/{0}\", \"blink_Delay\": {1}}}\n]}}",
        c.root, c.delay);
    const bool isTemplate = std::string_view(c.file).starts_with("templates/");
    std::ofstream(dir_ / c.file) << (isTemplate ? entry : "{\"objects\": [" + entry + "]}");
  }
  const ProcessResult r = check();
  EXPECT_EQ(r.exitCode, 1);
  for (const Case& c : cases) EXPECT_THAT(r.err, HasSubstr(c.error));
  EXPECT_THAT(r.err, HasSubstr("3 errors in the scenes and templates"));
}

// Only a ragdoll death counts a kill: a soldier whose death counts but who has fewer than two rigid
// bodies is an error at its place, named, also in a wave that waits inactive, and so is a spawner
// that brings such soldiers in; ragdoll soldiers and uncounted ones (a security camera's) pass,
// placed from templates or written out.
TEST_F(CheckTest, ACountedSoldierWithoutARagdollIsAnError) {
  fs::create_directories(dir_ / "templates");
  std::ofstream(dir_ / "templates/Stiff.json")
      << R"({"name": "Stiff", "components": [{"type": "CharacterDamage"}]})";
  std::ofstream(dir_ / "templates/Camera.json")
      << R"({"name": "Camera", "components": [{"type": "CharacterDamage", )"
         R"("securityCameraSoldier": true}]})";
  scene("Waves",
        "{\"objects\": [{\"name\": \"Wave\", \"children\": [\n"
        "  {\"template\": \"Stiff\", \"name\": \"Placed\"},\n"
        "  {\"template\": \"Camera\", \"name\": \"Uncounted\"},\n"
        "  {\"name\": \"Ragdoll\", \"components\": [{\"type\": \"CharacterDamage\"}], "
        "\"children\": [\n"
        "    {\"name\": \"A\", \"components\": [{\"type\": \"Rigidbody\"}]},\n"
        "    {\"name\": \"B\", \"components\": [{\"type\": \"Rigidbody\"}]}]},\n"
        "  {\"name\": \"Asleep\", \"active\": false, \"components\": [{\"type\": "
        "\"CharacterDamage\"}]},\n"
        "  {\"name\": \"Spawner\", \"components\": [{\"type\": \"EnemySpawner\", "
        "\"NPCTemplate\": \"Stiff\", \"EnemySpawnPositions\": []}]},\n"
        "  {\"name\": \"Alarm\", \"components\": [{\"type\": \"KitEnemySpawner\", "
        "\"soldierTemplates\": [\"Camera\"], \"spawnPoints\": []}]}\n"
        "]}]}");
  const ProcessResult r = check();
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_THAT(r.err, HasSubstr("Waves.json:2:3: /Wave/Placed: CharacterDamage: this soldier counts "
                               "when it dies, but only a ragdoll death counts and it has 0 rigid "
                               "bodies"));
  EXPECT_THAT(r.err, HasSubstr("templates/Stiff.json:1:34: /Stiff: CharacterDamage:"));
  EXPECT_THAT(r.err, HasSubstr("Waves.json:7:54: /Wave/Asleep: CharacterDamage: this soldier"));
  EXPECT_THAT(r.err, HasSubstr("Waves.json:8:38: /Wave/Spawner: EnemySpawner: the soldier "
                               "template 'Stiff' it spawns counts when it dies"));
  EXPECT_THAT(r.err, HasSubstr("4 errors in the scenes and templates"));
}

TEST(Check, DeclarationErrorsArePrintedAsErrorLinesWithTheirCount) {
  eng::ClassInfo first, second;
  first.name = second.name = "Door";
  eng::Registry registry;
  registry.add(&first);
  registry.add(&second);
  std::ostringstream err;
  EXPECT_EQ(app::printDeclarationErrors(registry, err), 1u);
  EXPECT_EQ(err.str(),
            "error: two classes register as 'Door': scene data and the console name a class "
            "without its namespace, so rename one of them\n"
            "1 error in the class declarations; fix them in the classes' bind functions\n");
  std::ostringstream none;
  EXPECT_EQ(app::printDeclarationErrors(eng::Registry(), none), 0u);
  EXPECT_EQ(none.str(), "");
}

TEST(Check, TheProjectScenesAreValid) {
  const ProcessResult r = runFps({"check"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace
}  // namespace app_test
