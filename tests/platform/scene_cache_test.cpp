// Prepared scenes are reused until one of the files they were read from changes: the scene, an
// include, a placed template, or a template named by a field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/scene/scene_files.h"
#include "platform/scene/scene_library.h"
#include "scene_test_components.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Writes small scene files to a temporary directory, prepares or loads them, edits, adds or
// deletes one, and asks again; the answer has to follow the files on disk. Each test keeps one
// library or world across its edits, since a new one would have nothing prepared to reuse. The
// process id and test name in the path keep tests that run at the same time out of each other's
// files.
struct SceneCacheTest : ::testing::Test {
  std::filesystem::path directory =
      std::filesystem::temp_directory_path() /
      fmt::format("fps_scene_cache_{}_{}", getpid(),
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // Seconds added to the clock for the latest write. The third write is stamped now + 3 s, later
  // than the second's now + 2 s even if the clock has not moved.
  int edits = 0;

  void SetUp() override { std::filesystem::create_directories(directory / "templates"); }
  void TearDown() override { std::filesystem::remove_all(directory); }

  // Each write gets a later modification time, however fast the edits follow each other.
  void write(const std::string& file, const std::string& text) {
    std::filesystem::path path = directory / file;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement. Text flushed after the time is set
    // below would overwrite that time.
    std::ofstream(path) << text;
    std::filesystem::last_write_time(
        path, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++edits));
  }
  static std::vector<std::string> formatted(const std::vector<eng::SceneError>& errors) {
    std::vector<std::string> out;
    for (const eng::SceneError& e : errors) out.push_back(e.format());
    return out;
  }
};

TEST_F(SceneCacheTest, EditingAnIncludeOrAPlacedTemplateMakesTheSceneStale) {
  write("Main.json", R"({"objects": [{"include": "parts/Part.json"}, {"template": "Box"}]})");
  write("parts/Part.json", R"({"objects": [{"name": "Part"}]})");
  write("templates/Box.json", R"({"name": "Box"})");
  eng::SceneLibrary library(directory);
  EXPECT_THAT(formatted(library.prepare("Main")), IsEmpty());

  write("parts/Part.json", R"({"objects": [{"name": "Part", "layer": 99}]})");
  // Column 40 is the first digit of 99, counting from 1.
  EXPECT_THAT(formatted(library.prepare("Main")),
              ElementsAre(HasSubstr("parts/Part.json:1:40: /Part: layer 99")));
  // A result with errors must go stale too, or the repaired file would still be reported.
  write("parts/Part.json", R"({"objects": [{"name": "Part"}]})");
  EXPECT_THAT(formatted(library.prepare("Main")), IsEmpty());

  write("templates/Box.json", R"({"name": "Box", "layer": 40})");
  EXPECT_THAT(formatted(library.prepare("Main")),
              ElementsAre(HasSubstr("templates/Box.json:1:26: /Box: layer 40")));
  // The same size, a later time.
  write("templates/Box.json", R"({"name": "Box", "layer": 41})");
  EXPECT_THAT(formatted(library.prepare("Main")),
              ElementsAre(HasSubstr("templates/Box.json:1:26: /Box: layer 41")));
  // A deleted file has no time left to compare, and its absence must count as a change.
  std::filesystem::remove(directory / "templates/Box.json");
  EXPECT_THAT(formatted(library.prepare("Main")),
              ElementsAre(HasSubstr("there is no template 'Box'")));
}

TEST_F(SceneCacheTest, ATemplateNamedByAFieldIsLookedForAgainOnceItAppears) {
  // The spawn point names the object itself, which leaves the missing template as the only error.
  write("Main.json", R"({"objects": [{"name": "S", "components": [
      {"type": "TestSpawner", "prefab": "Later", "first": {"spawnPoint": "/S"}}]}]})");
  eng::SceneLibrary library(directory);
  EXPECT_THAT(formatted(library.prepare("Main")),
              ElementsAre(HasSubstr("TestSpawner.prefab: there is no template 'Later'")));
  // Main.json stays untouched, so the earlier failed lookup has to be remembered as something the
  // scene depends on.
  write("templates/Later.json", R"({"name": "Later"})");
  EXPECT_THAT(formatted(library.prepare("Main")), IsEmpty());
}

TEST_F(SceneCacheTest, AFixedSceneBuildsItsNewContent) {
  write("Main.json", R"({"objects": [{"name": "Old"}]})");
  eng::World world;
  eng::SceneFiles::of(world).setDirectory(directory);
  ASSERT_TRUE(world.scenes().load("Main"));
  write("Main.json", R"({"objects": [{"name": "New", "tag": "Fresh"}]})");
  ASSERT_TRUE(world.scenes().load("Main"));
  // One root, not two: the second load replaced the objects of the first.
  ASSERT_EQ(world.sceneRoots().size(), 1u);
  EXPECT_EQ(world.sceneRoots()[0]->tag(), "Fresh");
}

}  // namespace
