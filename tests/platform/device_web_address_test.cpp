#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "platform/device/web_address.h"
#include "runtime_test_support.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct DeviceTest : runtime_test::WorldTest {
  void SetUp() override {
    WorldTest::SetUp();
    eng::Device::openInDesktop = false;
    eng::Device::openedUrls.clear();
  }
};

struct AcceptedCase {
  const char* url;
  const char* host;  // where a browser goes
  friend std::ostream& operator<<(std::ostream& out, const AcceptedCase& c) {
    return out << '"' << c.url << '"';
  }
};

class AcceptedAddress : public DeviceTest, public ::testing::WithParamInterface<AcceptedCase> {};

TEST_P(AcceptedAddress, IsRecordedAndPrintedAndReadsTheBrowsersHost) {
  const char* url = GetParam().url;
  EXPECT_EQ(eng::webAddressHost(url), GetParam().host);
  EXPECT_TRUE(eng::Device::OpenURL(url));
  EXPECT_THAT(eng::Device::openedUrls, ElementsAre(url));
  std::vector<eng::LogLine> lines = eng::Log::drain();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FALSE(lines[0].error());
  EXPECT_THAT(lines[0].text, HasSubstr(url));
}

INSTANTIATE_TEST_SUITE_P(HttpAndHttps, AcceptedAddress,
                         ::testing::Values(AcceptedCase{"http://example.com", "example.com"},
                                           AcceptedCase{"https://example.com/news?id=3#top",
                                                        "example.com"},
                                           AcceptedCase{"HTTPS://EXAMPLE.COM", "EXAMPLE.COM"},
                                           AcceptedCase{"hTtP://host:8080/", "host"},
                                           AcceptedCase{"https://user@[::1]:443/x", "[::1]"}));

// A backslash is a slash to a browser in http and https addresses: it ends the host, so what
// follows it is path, not the host after user info.
INSTANTIATE_TEST_SUITE_P(
    BackslashesAsSlashes, AcceptedAddress,
    ::testing::Values(AcceptedCase{"https://x\\@evil.com", "x"},
                      AcceptedCase{"https://example.com\\@evil.com/", "example.com"},
                      AcceptedCase{"https://x:1\\y@evil.com", "x"},
                      AcceptedCase{"https://evil.com\\.example.com", "evil.com"},
                      AcceptedCase{"https:\\\\example.com\\path", "example.com"},
                      AcceptedCase{"https:/\\example.com", "example.com"},
                      AcceptedCase{"http:\\/example.com", "example.com"},
                      AcceptedCase{"https:///example.com", "example.com"},
                      AcceptedCase{"https://\\@evil.com", "evil.com"}));

struct RefusedCase {
  const char* url;
  const char* reason;
  friend std::ostream& operator<<(std::ostream& out, const RefusedCase& c) {
    return out << '"' << c.url << '"';
  }
};

class RefusedAddress : public DeviceTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedAddress, IsNotRecordedAndLogsWhy) {
  EXPECT_FALSE(eng::Device::OpenURL(GetParam().url));
  EXPECT_EQ(eng::webAddressHost(GetParam().url), "");
  EXPECT_TRUE(eng::Device::openedUrls.empty());
  EXPECT_THAT(errors(), ElementsAre(AllOf(HasSubstr(fmt::format("\"{}\"", GetParam().url)),
                                          HasSubstr(GetParam().reason))));
}

INSTANTIATE_TEST_SUITE_P(
    OtherSchemesAndMalformed, RefusedAddress,
    ::testing::Values(
        RefusedCase{"javascript:alert(1)", "scheme is 'javascript'"},
        RefusedCase{"JavaScript://x/%0aalert(1)", "scheme is 'JavaScript'"},
        RefusedCase{"file:///etc/passwd", "scheme is 'file'"},
        RefusedCase{"mailto:someone@example.com", "scheme is 'mailto'"},
        RefusedCase{"ftp://example.com/file", "scheme is 'ftp'"}, RefusedCase{"", "empty"},
        RefusedCase{"http//x", "no scheme"}, RefusedCase{"://example.com", "no scheme"},
        RefusedCase{"1http://x", "no scheme"},
        RefusedCase{"https:example.com", "followed by //host"}, RefusedCase{"http://", "no host"},
        RefusedCase{"https://:80/", "no host"}, RefusedCase{"https://exa mple.com", "spaces"},
        RefusedCase{"https://example.com\n--flag", "control characters"},
        RefusedCase{"https:\\example.com", "followed by //host"},
        RefusedCase{"https://\\", "no host"}, RefusedCase{"https://\\:80\\x", "no host"},
        RefusedCase{"https://\\?@evil.com", "no host"}));

TEST_F(DeviceTest, QuitAndCursorReleaseAreRecorded) {
  eng::Device::quitRequested = false;
  eng::Device::cursorLockReleases = 0;
  eng::Device::ReleaseCursorLock();
  eng::Device::Quit();
  EXPECT_TRUE(eng::Device::quitRequested);
  EXPECT_EQ(eng::Device::cursorLockReleases, 1);
}

TEST_F(DeviceTest, ConsoleReachesTheSettings) {
  const eng::ClassInfo* device = eng::Registry::instance().find("Device");
  ASSERT_NE(device, nullptr);
  device->findStatic("networkReachable")->set(eng::Value(false));
  EXPECT_FALSE(eng::Device::networkReachable);
  device->findStatic("networkReachable")->set(eng::Value(true));
  eng::Device::OpenURL("https://example.com");
  EXPECT_EQ(device->findStatic("openedUrls")->get().as<eng::Array>().size(), 1u);
}

}  // namespace
