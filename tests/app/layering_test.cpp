// Every quoted include under src/ against the layer table of docs/architecture.md, and the checker
// itself on a small table.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "layering_rules.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A file that cannot be opened reads as empty text; for the architecture document this then shows
// up as a table without rows.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The heading and blank line come before the table, and the blank line after the core row ends it,
// so the backquoted platform in the closing sentence adds no rule.
const char* const kTable = R"(# Layers

| folder | may include |
|---|---|
| `platform/runtime` | |
| `platform/kit` | `platform/runtime` |
| `state` | `platform` |
| `core` | `platform`, `state` |

A row naming `platform` allows every engine package.
)";

// Six lines start with a bar, but the header and the separator give no rule, which leaves four. An
// empty second cell becomes an empty list.
TEST(LayerTable, ReadsEveryRowWithItsFolders) {
  const std::vector<layering::LayerRule> rules = layering::parseLayerTable(kTable);
  ASSERT_EQ(rules.size(), 4u);
  EXPECT_EQ(rules[0].folder, "platform/runtime");
  EXPECT_THAT(rules[0].mayInclude, IsEmpty());
  EXPECT_EQ(rules[3].folder, "core");
  EXPECT_THAT(rules[3].mayInclude, ElementsAre("platform", "state"));
}

// sibling.h has no row under its bare name and is accepted only through the lookup beside
// core/game.cpp. The gun header belongs to platform/kit, which the core row allows by naming
// platform. The last line checks spaces around the # sign.
TEST(LayerCheck, AcceptsOwnFolderLowerLayersAndSystemHeaders) {
  const auto rules = layering::parseLayerTable(kTable);
  EXPECT_THAT(layering::checkIncludes(rules, "core/game.cpp",
                                      "#include <vector>\n"
                                      "#include \"core/game.h\"\n"
                                      "#include \"sibling.h\"\n"
                                      "#include \"state/run_state.h\"\n"
                                      "#include \"platform/kit/weapons/gun.h\"\n"
                                      "  #  include \"platform/runtime/log.h\"\n"),
              IsEmpty());
  // A file in a subfolder belongs to its row's folder, and so does the header.
  EXPECT_THAT(layering::checkIncludes(rules, "platform/kit/ai/enemy.cpp",
                                      "#include \"platform/kit/weapons/gun.h\"\n"),
              IsEmpty());
}

TEST(LayerCheck, NamesFileLineAndRuleOfEachBadInclude) {
  const auto rules = layering::parseLayerTable(kTable);
  EXPECT_THAT(layering::checkIncludes(rules, "state/run_state.cpp",
                                      "#include \"state/run_state.h\"\n"
                                      "\n"
                                      "#include \"core/game.h\"\n"),
              ElementsAre("src/state/run_state.cpp:3: includes \"core/game.h\": "
                          "state may include platform only"));
  // Longest folder wins: platform/runtime is not the whole of platform.
  EXPECT_THAT(layering::checkIncludes(rules, "platform/runtime/world.cpp",
                                      "#include \"platform/kit/player.h\"\n"
                                      "#include \"state/run_state.h\"\n"),
              ElementsAre("src/platform/runtime/world.cpp:1: includes \"platform/kit/player.h\": "
                          "platform/runtime may include its own files only",
                          "src/platform/runtime/world.cpp:2: includes \"state/run_state.h\": "
                          "platform/runtime may include its own files only"));
  // The including file is judged first: core/game.h has a row of its own, yet the message is about
  // the missing row for extras.
  EXPECT_THAT(
      layering::checkIncludes(rules, "extras/tool.cpp", "#include \"core/game.h\"\n"),
      ElementsAre(::testing::HasSubstr("src/extras/tool.cpp has no row in the layer table")));
}

TEST(Layering, EveryIncludeUnderSrcFollowsTheLayerTable) {
  const std::filesystem::path root = FPS_SOURCE_DIR;
  const auto rules = layering::parseLayerTable(readFile(root / "docs/architecture.md"));
  // With no rules every quoted include would be reported as lacking a row; stopping here gives one
  // clear message in place of that flood.
  ASSERT_FALSE(rules.empty()) << "no layer table in docs/architecture.md";
  std::vector<std::string> violations;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "src")) {
    const std::string extension = entry.path().extension().string();
    // Only .h and .cpp files are read, so a source file with another extension would need adding
    // here to be checked.
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    // The rules name folders from src/ with forward slashes, so the path is made relative to src
    // and written in the generic form before it is matched.
    const std::string path = entry.path().lexically_relative(root / "src").generic_string();
    for (std::string& v : layering::checkIncludes(rules, path, readFile(entry.path())))
      violations.push_back(std::move(v));
  }
  std::sort(violations.begin(), violations.end());
  std::string report;
  for (const std::string& v : violations) report += v + "\n";
  // All violations are gathered first, so one failing run lists every include to mend.
  EXPECT_TRUE(violations.empty()) << violations.size() << " includes break the layer table:\n"
                                  << report;
}

}  // namespace
