// The programs' screenshots: `fps play --frames N --screenshot` and the console's `screenshot`
// under --window, on the offscreen driver.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "../app/fps_process.h"
#include "window_fixture.h"

namespace window_test {
namespace {

namespace fs = std::filesystem;
using app_test::runFpsWithEnvironment;
using ::testing::HasSubstr;

// Passed to the programs started here, so they need neither a display nor a sound card and run
// without the leak check.
const std::vector<std::string> kOffscreen{"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                                          "ASAN_OPTIONS=detect_leaks=0"};

class ProgramScreenshot : public ::testing::Test {
 protected:
  // The folder's name is already set here, because member initializers run before the
  // constructor's body.
  ProgramScreenshot() { fs::create_directories(dir); }
  ~ProgramScreenshot() override { fs::remove_all(dir); }

  // A PNG file's width and height from its header, or zeros.
  static std::pair<int, int> pngSize(const fs::path& file) {
    // A PNG starts with an 8-byte signature, followed by the header chunk's length and type, which
    // puts the width at byte 16 and the height at byte 20. A file shorter than 24 bytes fails the
    // read and gives zeros.
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') return {0, 0};
    auto be = [&](int at) {
      // The numbers are stored with the highest byte first: 00 00 02 80 is 2 * 256 + 128, or 640.
      return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {be(16), be(20)};
  }

  // The process id and the test's name keep tests that run at the same time out of each other's
  // folders.
  fs::path dir =
      fs::temp_directory_path() / ("fps-shot-" + std::to_string(getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(ProgramScreenshot, PlayWritesTheLastFrameAtTheWindowSize) {
  const fs::path shot = dir / "menu.png";
  const auto r = runFpsWithEnvironment(
      kOffscreen, {"play", "--scene", "MainMenu", "--prefs", (dir / "p.sqlite").string(), "--size",
                   "640x360", "--frames", "3", "--screenshot", shot.string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_THAT(r.out, HasSubstr("wrote " + shot.string()));
  EXPECT_EQ(pngSize(shot), std::make_pair(640, 360));

  const auto bad = runFpsWithEnvironment(kOffscreen, {"play", "--size", "wide"});
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_THAT(bad.err, HasSubstr("is not WIDTHxHEIGHT"));
}

TEST_F(ProgramScreenshot, TheConsoleTakesScreenshotsOnlyWithAWindow) {
  const fs::path script = dir / "shot.fps";
  const fs::path shot = dir / "consent.png";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the program reads it.
  std::ofstream(script) << "load Launch\nframes 2\nscreenshot " << shot.string() << "\n";
  const std::vector<std::string> args{"console", script.string(), "--prefs",
                                      (dir / "p.sqlite").string()};
  // The run without a window comes first, so the check that no picture exists cannot be upset by
  // the one the second run writes.
  const auto headless = runFpsWithEnvironment(kOffscreen, args);
  EXPECT_EQ(headless.exitCode, 1);
  EXPECT_THAT(headless.err, HasSubstr("screenshot needs a window: run the script with `fps "
                                      "console --window`"));
  EXPECT_FALSE(fs::exists(shot));

  std::vector<std::string> windowed = args;
  windowed.push_back("--window");
  const auto r = runFpsWithEnvironment(kOffscreen, windowed);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // No size was given, so this is the one the console's window opens with.
  EXPECT_EQ(pngSize(shot), std::make_pair(1280, 720));
}

// `fps play` draws through its window module (fps_window.so), on the program's own engine and
// registries: its picture of a scene is the one the front end linked into this test draws.
TEST_F(WindowTest, TheProgramsWindowModuleDrawsWhatTheFrontEndDraws) {
  // The scene, the three frames and the 800 by 450 size match the program's arguments below; a
  // difference in one of them could change the picture.
  ASSERT_TRUE(load("MainMenu", 3));
  const fs::path file = dir / "menu.png";
  const auto r = runFpsWithEnvironment(
      kOffscreen, {"play", "--scene", "MainMenu", "--prefs", (dir / "program.sqlite").string(),
                   "--size", "800x450", "--frames", "3", "--screenshot", file.string()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  int width = 0, height = 0, channels = 0;
  // The last argument asks for four bytes per pixel whatever the file holds, so the byte count
  // below is width * height * 4.
  unsigned char* png = stbi_load(file.c_str(), &width, &height, &channels, 4);
  ASSERT_NE(png, nullptr) << file;
  const std::vector<unsigned char> drawn(png, png + static_cast<size_t>(width) * height * 4);
  stbi_image_free(png);
  // Must hold before the loop, which uses the same index for both pictures.
  ASSERT_EQ(std::make_pair(width, height), std::make_pair(800, 450));
  size_t differing = 0;
  // Counts differing bytes, not pixels, and the check allows none of the 1,440,000.
  for (size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != shot[i];
  EXPECT_EQ(differing, 0u);
}

}  // namespace
}  // namespace window_test
