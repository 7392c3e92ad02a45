#pragma once
// "Did you mean ...?" for misspelt names in scene files.
#include <string>
#include <string_view>
#include <vector>

namespace eng::scene {

// The candidate closest to `word` when it is a plausible misspelling of it, else empty.
std::string closestName(std::string_view word, const std::vector<std::string_view>& candidates);
// "a, b, c" (at most `limit` names, then "...").
std::string listNames(const std::vector<std::string_view>& names, size_t limit = 12);
// "; did you mean 'x'?" or, when nothing is close, "; <label>: a, b, c" (empty for no names).
std::string suggestion(std::string_view word, const std::vector<std::string_view>& candidates,
                       std::string_view label);

}  // namespace eng::scene
