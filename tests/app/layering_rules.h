#pragma once
// The layer table of docs/architecture.md and the check of one source file's includes against it.
#include <string>
#include <string_view>
#include <vector>

namespace layering {

// One row of the table: a folder under src/ and the folders its files may include.
struct LayerRule {
  std::string folder;
  std::vector<std::string> mayInclude;
};

// The rows of the first table whose first column is `folder`, in the order written.
std::vector<LayerRule> parseLayerTable(std::string_view markdown);

// One line per quoted include of `text` that its rows forbid, as
// `src/<path>:<line>: includes "<header>": <folder> may include <folders> only`.
// `path` is the file's path under src/; headers are named from src/, as the build includes them.
std::vector<std::string> checkIncludes(const std::vector<LayerRule>& rules, std::string_view path,
                                       std::string_view text);

}  // namespace layering
