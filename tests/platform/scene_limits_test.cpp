// Bounds on how far includes and template placements expand a scene: files that place copies of
// copies, and chains nested too deep, are refused early with the chain that leads there.
#include "platform/scene/scene_limits.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime/world.h"
#include "platform/scene/scene_library.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// How each level of a generated chain places the next one.
enum class Link { Include, Template };

struct LimitsTest : ::testing::Test {
  fs::path directory = fs::temp_directory_path() /
                       fmt::format("fps_scene_limits_{}_{}", getpid(),
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());

  void SetUp() override { fs::create_directories(directory / "templates"); }
  void TearDown() override { fs::remove_all(directory); }

  void write(const std::string& file, const std::string& text) {
    fs::create_directories((directory / file).parent_path());
    std::ofstream(directory / file) << text;
  }

  static std::string file(Link link, int level) {
    return link == Link::Include ? fmt::format("chain/L{}.json", level)
                                 : fmt::format("templates/T{}.json", level);
  }
  static std::string placements(Link link, int level, int copies) {
    std::string entry = link == Link::Include
                            ? fmt::format(R"({{"include": "chain/L{}.json"}})", level)
                            : fmt::format(R"({{"template": "T{}"}})", level);
    std::string list = entry;
    for (int i = 1; i < copies; ++i) list += ", " + entry;
    return list;
  }

  // Scene "Top" places level 1 `copies` times, each level the next as often, down to `levels`.
  void writeChain(Link link, int levels, int copies) {
    write("Top.json", fmt::format(R"({{"objects": [{}]}})", placements(link, 1, copies)));
    for (int level = 1; level <= levels; ++level) {
      std::string object = level == levels
                               ? fmt::format(R"({{"name": "N{}"}})", level)
                               : fmt::format(R"({{"name": "N{}", "children": [{}]}})", level,
                                             placements(link, level + 1, copies));
      write(file(link, level),
            link == Link::Include ? fmt::format(R"({{"objects": [{}]}})", object) : object);
    }
  }

  // "Top.json -> chain/L1.json -> ... -> chain/L<last>.json"
  static std::string chain(Link link, int last) {
    std::string text = "Top.json";
    for (int level = 1; level <= last; ++level) text += " -> " + file(link, level);
    return text;
  }
};

long peakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class FanOutTest : public LimitsTest, public ::testing::WithParamInterface<Link> {};

// Twenty-four levels that each place the next twice ask for 2^24 objects; the read stops at the
// limit, with about that many objects made.
TEST_P(FanOutTest, IsRefusedAtTheObjectLimitWithTheChainThatLeadsThere) {
  const Link link = GetParam();
  writeChain(link, 24, 2);
  const long before = peakKilobytes();
  const std::vector<eng::SceneError> errors = eng::SceneLibrary(directory).prepare("Top");
  EXPECT_LT(peakKilobytes() - before, 512 * 1024) << "kilobytes more at the peak";

  ASSERT_EQ(errors.size(), 1u) << errors.front().format();
  const eng::SceneError& e = errors.front();
  EXPECT_THAT(e.message, HasSubstr("more than 100000 objects, counting every copy"));
  if (link == Link::Template) {
    // T9 holds 2^16 - 1 objects: its second copy in T8 crosses the limit.
    EXPECT_EQ(e.file, "templates/T8.json");
    EXPECT_THAT(e.message, HasSubstr("placing template 'T9' here (65535 objects) makes the "
                                     "template hold more than"));
    EXPECT_THAT(e.message, HasSubstr("(" + chain(link, 9) + ")"));
  } else {
    // Includes are read where they stand: the limit is crossed deep in the chain.
    EXPECT_THAT(e.message, HasSubstr("(" + chain(link, 20)));
    EXPECT_THAT(e.message, HasSubstr(e.file + "); place fewer copies"));
  }
}

INSTANTIATE_TEST_SUITE_P(Links, FanOutTest, ::testing::Values(Link::Include, Link::Template),
                         [](const auto& info) {
                           return info.param == Link::Include ? "Includes" : "Templates";
                         });

class NestingTest : public LimitsTest, public ::testing::WithParamInterface<Link> {};

TEST_P(NestingTest, AChainDeeperThanTheLimitIsRefusedWhereItCrossesIt) {
  const Link link = GetParam();
  writeChain(link, 40, 1);
  const std::vector<eng::SceneError> errors = eng::SceneLibrary(directory).prepare("Top");
  ASSERT_EQ(errors.size(), 1u) << errors.front().format();
  const eng::SceneError& e = errors.front();
  EXPECT_EQ(e.file, file(link, eng::scene::kMaxNesting));
  EXPECT_THAT(e.message, StartsWith(link == Link::Include ? "including 'chain/L33.json' here"
                                                          : "placing template 'T33' here"));
  EXPECT_THAT(e.message, HasSubstr("nests includes and template placements 33 levels deep (" +
                                   chain(link, 33) + "); they may nest at most 32 levels"));
}

INSTANTIATE_TEST_SUITE_P(Links, NestingTest, ::testing::Values(Link::Include, Link::Template),
                         [](const auto& info) {
                           return info.param == Link::Include ? "Includes" : "Templates";
                         });

struct NestedTemplateTest : LimitsTest {
  eng::World world;
};

// T2 to T40 reach 38 levels deep: too deep under Top, which reads them first, but T20 to T40 are
// fine on their own and build.
TEST_F(NestedTemplateTest, ATemplateTooDeepOnlyWhereItWasFirstReadIsFineOnItsOwn) {
  writeChain(Link::Template, 40, 1);
  eng::SceneLibrary library(directory);
  ASSERT_EQ(library.prepare("Top").size(), 1u);
  std::vector<eng::SceneError> errors;
  EXPECT_NE(library.instantiate(world, "T20", nullptr, {}, {1, 0, 0, 0}, &errors), nullptr)
      << (errors.empty() ? "" : errors.front().format());
  EXPECT_EQ(library.instantiate(world, "T1", nullptr, {}, {1, 0, 0, 0}, &errors), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors.front().message, HasSubstr("(templates/T1.json -> templates/T2.json"));
}

}  // namespace
