/*
 * Scans a line once, left to right, with one index that both loops in splitWords share.
 */
#include "app/console/words.h"

#include <fmt/format.h>

#include "app/console/console_error.h"

namespace app {

namespace {
bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}
}  // namespace

std::vector<Word> splitWords(std::string_view line) {
  std::vector<Word> words;
  size_t i = 0;
  while (true) {
    while (i < line.size() && isSpace(line[i])) ++i;
    // Tested only where a word would start, so a#b keeps its # and a quoted "#" is a word.
    if (i == line.size() || line[i] == '#') break;
    Word word;
    // Only an unquoted space ends the word: ab" c"d gives the single word ab cd.
    while (i < line.size() && !isSpace(line[i])) {
      if (line[i] != '"') {
        word.text += line[i++];
        continue;
      }
      const size_t open = i++;
      // Set even for "", which still yields a word with empty text.
      word.quoted = true;
      while (i < line.size() && line[i] != '"') {
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\'))
          ++i;
        word.text += line[i++];
      }
      if (i == line.size())
        throw ConsoleError(fmt::format(
            "unterminated quote: the \" at column {} has no closing \"; close it, or write \\\" "
            "for a quote inside a quoted word",
            open + 1));
      ++i;  // the closing quote
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::string joinWords(const std::vector<Word>& words, size_t from, size_t to) {
  std::string text;
  // An empty range gives an empty string; `to` must not exceed words.size().
  for (size_t i = from; i < to; ++i) text += (i > from ? " " : "") + words[i].text;
  return text;
}

}  // namespace app
