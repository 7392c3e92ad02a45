#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/device/device.h"
#include "runtime_test_support.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Puts a stand-in xdg-open first on PATH that writes its argument count and arguments to a file.
struct DesktopOpenerTest : runtime_test::WorldTest {
  fs::path dir =
      fs::temp_directory_path() / ("fps-opener-test-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path record = dir / "opened.txt";
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";

  void SetUp() override {
    WorldTest::SetUp();
    fs::remove_all(dir);
    fs::create_directories(dir / "bin");
    fs::path opener = dir / "bin" / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record.string()
                          << ".part' && mv '" << record.string() << ".part' '" << record.string()
                          << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    setenv("PATH", ((dir / "bin").string() + ":" + oldPath).c_str(), 1);
    eng::Device::openInDesktop = true;
    eng::Device::openedUrls.clear();
  }
  void TearDown() override {
    eng::Device::openInDesktop = false;
    setenv("PATH", oldPath.c_str(), 1);
    fs::remove_all(dir);
  }
  // The opener runs on its own; give it a generous while to write its record.
  std::string waitForRecord() {
    for (int i = 0; i < 1000 && !fs::exists(record); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(record);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

TEST_F(DesktopOpenerTest, HandsTheAddressOverAsOneArgumentWithoutAShell) {
  const std::string url = "https://example.com/a?b=1&c=$(touch${IFS}pwned);d='e'|f`g`";
  ASSERT_TRUE(eng::Device::OpenURL(url));
  EXPECT_EQ(waitForRecord(), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(DesktopOpenerTest, RefusedAddressNeverReachesTheOpener) {
  EXPECT_FALSE(eng::Device::OpenURL("file:///etc/passwd"));
  EXPECT_TRUE(eng::Device::OpenURL("https://example.com"));
  EXPECT_EQ(waitForRecord(), "1\nhttps://example.com\n");
}

TEST_F(DesktopOpenerTest, MissingOpenerIsAnError) {
  setenv("PATH", (dir / "empty").string().c_str(), 1);
  EXPECT_FALSE(eng::Device::OpenURL("https://example.com"));
  EXPECT_THAT(errors(), ::testing::ElementsAre(HasSubstr("could not start xdg-open")));
}

}  // namespace
