#include "platform/scene/name_suggestions.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace eng::scene {

namespace {

// Edit distance ignoring letter case, so "health" is one step from "Health" at most.
size_t distance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t above = row[j];
      bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                  std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

}  // namespace

std::string closestName(std::string_view word, const std::vector<std::string_view>& candidates) {
  // A third of the word may be wrong, at least two letters.
  size_t allowed = std::max<size_t>(2, word.size() / 3);
  std::string_view best;
  size_t bestDistance = allowed + 1;
  for (std::string_view c : candidates) {
    size_t d = distance(word, c);
    // Rewriting most of a short word is no misspelling.
    if (d < bestDistance && d < std::min(word.size(), c.size())) {
      best = c;
      bestDistance = d;
    }
  }
  return std::string(best);
}

std::string listNames(const std::vector<std::string_view>& names, size_t limit) {
  std::string text;
  for (size_t i = 0; i < names.size() && i < limit; ++i)
    text += (i ? ", " : "") + std::string(names[i]);
  if (names.size() > limit) text += ", ...";
  return text;
}

std::string suggestion(std::string_view word, const std::vector<std::string_view>& candidates,
                       std::string_view label) {
  std::string close = closestName(word, candidates);
  if (!close.empty()) return fmt::format("; did you mean '{}'?", close);
  if (candidates.empty()) return "";
  return fmt::format("; {}: {}", label, listNames(candidates));
}

}  // namespace eng::scene
