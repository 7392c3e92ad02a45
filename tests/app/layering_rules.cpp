/*
 * Reads a Markdown table of folders and the folders they may include, then checks the quoted
 * includes of a source text against it. parseLayerTable turns the rows into rules; checkIncludes
 * finds the rule owning the including file and the one owning each header, and reports a pair the
 * first rule does not allow. Nothing is kept between calls but the compiled pattern.
 */
#include "layering_rules.h"

#include <fmt/format.h>

#include <regex>
#include <sstream>

namespace layering {
namespace {

std::string trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(" \t\r") - first + 1));
}

// The backquoted names of one table cell.
std::vector<std::string> quotedNames(std::string_view cell) {
  std::vector<std::string> names;
  // A name needs both backquotes; an unpaired last one is ignored. The search resumes past the
  // closing quote, so that quote is not taken as the opening of another name.
  for (size_t open = cell.find('`'); open != std::string_view::npos; open = cell.find('`', open)) {
    const size_t close = cell.find('`', open + 1);
    if (close == std::string_view::npos) break;
    names.emplace_back(cell.substr(open + 1, close - open - 1));
    open = close + 1;
  }
  return names;
}

// True when `path` is `folder` or lies under it, by whole path components.
bool within(std::string_view path, std::string_view folder) {
  // The second test stops platform/kitchen from counting as part of platform/kit: the character
  // after the folder must be a slash.
  return path.substr(0, folder.size()) == folder &&
         (path.size() == folder.size() || path[folder.size()] == '/');
}

// The row of the longest folder holding `path`, or null.
const LayerRule* owner(const std::vector<LayerRule>& rules, std::string_view path) {
  // Rows may nest, so the longest match wins whatever their order. The pointer leads into rules
  // and is valid only as long as that vector is unchanged.
  const LayerRule* best = nullptr;
  for (const LayerRule& rule : rules)
    if (within(path, rule.folder) && (!best || rule.folder.size() > best->folder.size()))
      best = &rule;
  return best;
}

std::string allowedList(const LayerRule& rule) {
  if (rule.mayInclude.empty()) return rule.folder + " may include its own files only";
  std::string list;
  for (const std::string& folder : rule.mayInclude) list += (list.empty() ? "" : ", ") + folder;
  return rule.folder + " may include " + list + " only";
}

}  // namespace

std::vector<LayerRule> parseLayerTable(std::string_view markdown) {
  std::vector<LayerRule> rules;
  std::istringstream lines{std::string(markdown)};
  bool inTable = false;
  for (std::string line; std::getline(lines, line);) {
    const std::string row = trim(line);
    if (row.empty() || row.front() != '|') {
      // Before the first rule is found, a line outside a table only resets the header state, so
      // earlier tables with other columns are passed over.
      if (!rules.empty()) break;  // the first table ends here
      inTable = false;
      continue;
    }
    std::vector<std::string> cells;
    // Dropping the leading bar makes cells[0] the folder column. The closing bar adds no empty
    // cell, because getline finds nothing after it.
    std::istringstream cellStream(row.substr(1));
    for (std::string cell; std::getline(cellStream, cell, '|');) cells.push_back(trim(cell));
    if (!inTable) {  // the header row names the columns
      inTable = cells.size() >= 2 && cells[0] == "folder";
      continue;
    }
    const std::vector<std::string> folder = quotedNames(cells[0]);
    // Dashes hold no backquoted name, so the separator gives 0 names; a row naming two folders in
    // its first cell is skipped as well.
    if (folder.size() != 1) continue;  // the separator row
    rules.push_back(
        {folder.front(), cells.size() > 1 ? quotedNames(cells[1]) : std::vector<std::string>{}});
  }
  return rules;
}

std::vector<std::string> checkIncludes(const std::vector<LayerRule>& rules, std::string_view path,
                                       std::string_view text) {
  // Only includes in double quotes match, so system headers in angle brackets are not checked.
  static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::string> violations;
  const std::string where = "src/" + std::string(path);
  const LayerRule* from = owner(rules, path);
  std::istringstream lines{std::string(text)};
  int number = 0;
  for (std::string line; std::getline(lines, line);) {
    ++number;
    std::smatch match;
    if (!std::regex_search(line, match, kInclude)) continue;
    const std::string header = match[1];
    const std::string prefix = fmt::format("{}:{}: includes \"{}\": ", where, number, header);
    if (!from) {
      violations.push_back(fmt::format(
          "{}the folder of {} has no row in the layer table of docs/architecture.md; add one",
          prefix, where));
      continue;
    }
    // A name no row holds is looked up next to the including file first, as the compiler does.
    const LayerRule* to = owner(rules, header);
    // For core/game.cpp and sibling.h this looks up core/sibling.h, which the core row holds. A
    // path without a slash gives an empty prefix, since npos + 1 wraps to 0.
    if (!to) to = owner(rules, std::string(path.substr(0, path.rfind('/') + 1)) + header);
    // from is not null here, so a header without an owner does not pass as the file's own folder;
    // it goes on and is reported.
    if (to == from) continue;
    bool allowed = false;
    if (to)
      for (const std::string& folder : from->mayInclude)
        allowed = allowed || within(to->folder, folder);
    if (!allowed) violations.push_back(prefix + allowedList(*from));
  }
  return violations;
}

}  // namespace layering
