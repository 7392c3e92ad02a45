// The two ways to draw a level map: `fps map SCENE` loads a scene and writes its plan, the
// console's `map` writes the world as it stands; both refuse arguments they cannot use.
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "console_fixture.h"
#include "fps_process.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Names a picture in the temporary folder but does not create it; the command under test does. The
// destructor removes whatever was written, and a file that was never made is no error there.
class MapFile {
 public:
  explicit MapFile(const std::string& name)
      : path_(fs::temp_directory_path() /
              ("fps-map-test-" + std::to_string(getpid()) + "-" + name + ".png")) {}
  ~MapFile() { fs::remove(path_); }
  // A copy would share the path, and the first of the two destroyed would delete the file under
  // the other.
  MapFile(const MapFile&) = delete;
  MapFile& operator=(const MapFile&) = delete;
  std::string path() const { return path_.string(); }
  // Whether the file starts with the PNG signature.
  bool isPng() const {
    // Binary mode matters because the signature holds line-end bytes. A missing file, or one
    // shorter than 8 bytes, makes the read fail, so the stream test gives false.
    std::ifstream in(path_, std::ios::binary);
    std::string head(8, '\0');
    in.read(head.data(), 8);
    return in && head == "\x89PNG\r\n\x1a\n";
  }

 private:
  fs::path path_;
};

TEST(FpsMap, WritesTheScenesPlanAndRefusesWhatItCannotDraw) {
  const MapFile file("fixture");
  const std::string scenes = FPS_TEST_DATA "/scenes";
  const app_test::ProcessResult drawn = app_test::runFps(
      {"map", "LevelMap", "--scenes", scenes, "--out", file.path(), "--size", "128"});
  EXPECT_EQ(drawn.exitCode, 0) << drawn.err;
  EXPECT_EQ(drawn.out, "wrote " + file.path() + "\n");
  EXPECT_TRUE(file.isPng());

  // 13 is the first number past the 12 levels, so this checks the upper edge of the range.
  const app_test::ProcessResult level =
      app_test::runFps({"map", "Gameplay", "--level", "13", "--out", file.path()});
  EXPECT_EQ(level.exitCode, 1);
  EXPECT_THAT(level.err, HasSubstr("--level 13 is outside the 12 levels of story mode"));
  const app_test::ProcessResult missing =
      app_test::runFps({"map", "NoSuchScene", "--scenes", scenes, "--out", file.path()});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_THAT(missing.err, HasSubstr("cannot load scene 'NoSuchScene'"));
}

}  // namespace

namespace console_test {
namespace {

// The good command comes first because its picture proves the path can be written; the later
// errors then come from the arguments. --around takes three numbers, so 1 2 is one short, while 1
// 2 0 is complete but has a radius of zero. The last path fails only because its folder does not
// exist.
TEST_F(ConsoleTest, MapWritesTheWorldAsItStandsAndSaysWhatIsWrong) {
  const MapFile file("console");
  EXPECT_EQ(run("map " + file.path() + " --around 0 0 5"), std::nullopt);
  EXPECT_TRUE(file.isPng());
  EXPECT_THAT(errorOf("map " + file.path() + " --around 1 2"), HasSubstr("--around X Z RADIUS"));
  EXPECT_THAT(errorOf("map " + file.path() + " --around 1 2 0"), HasSubstr("a radius in metres"));
  EXPECT_THAT(errorOf("map /no/such/folder/x.png"),
              HasSubstr("cannot write the PNG file /no/such/folder/x.png"));
}

}  // namespace
}  // namespace console_test
