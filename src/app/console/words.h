#pragma once
// Splits a console line into words. Words are separated by spaces or tabs; a double-quoted part
// keeps its spaces and may hold \" and \\ (any other backslash is kept as it is); quoted and plain
// parts next to each other make one word. A '#' at the start of a plain word begins a comment.
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct Word {
  std::string text;
  bool quoted = false;  // some part of it was in quotes, so it is never an operator like ==
  bool operator==(const Word&) const = default;
};

// Throws ConsoleError for an unterminated quote.
std::vector<Word> splitWords(std::string_view line);

// The words' texts joined by single spaces: how `set` and `expect` read a value of several
// words, such as [1, 2, 3].
std::string joinWords(const std::vector<Word>& words, size_t from, size_t to);

}  // namespace app
