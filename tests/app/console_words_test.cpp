// Splitting console lines into words.
#include <gmock/gmock.h>

#include "app/console/console_error.h"
#include "app/console/words.h"

namespace app {
namespace {

// Keeps just the text of each word, so the table below can compare plain strings; the quoted mark
// is checked in its own test.
std::vector<std::string> texts(std::string_view line) {
  std::vector<std::string> out;
  for (const Word& w : splitWords(line)) out.push_back(w.text);
  return out;
}

// Quotes group characters without ending a word, so "/Root/My Object".name is one word. A # starts
// a comment only where a word could start: a#b keeps it, and so does a quoted one. An empty pair
// of quotes still yields a word, while an empty line yields none.
TEST(ConsoleWords, QuotesKeepSpacesAndEscapesAndCommentsEndTheLine) {
  const struct {
    const char* line;
    std::vector<std::string> words;
  } cases[] = {
      {"  get   /A.b\t", {"get", "/A.b"}},
      {"set /A.title \"LEVEL  07: Dawn\"", {"set", "/A.title", "LEVEL  07: Dawn"}},
      {R"(set x "say \"hi\" \\ now")", {"set", "x", R"(say "hi" \ now)"}},
      {R"(set x "C:\path")", {"set", "x", R"(C:\path)"}},  // other backslashes stay
      {"set \"/Root/My Object\".name x", {"set", "/Root/My Object.name", "x"}},
      {"set x \"\"", {"set", "x", ""}},
      {"get @Type#2.x  # the second one", {"get", "@Type#2.x"}},
      {"set x \"# not a comment\"", {"set", "x", "# not a comment"}},
      {"set x a#b", {"set", "x", "a#b"}},
      {"# only a comment", {}},
      {"", {}},
      {"frames 3\r", {"frames", "3"}},
  };
  for (const auto& c : cases) EXPECT_EQ(texts(c.line), c.words) << c.line;
}

// Both == words have the same text, so the quoted flag is all that tells the operator at index 3
// from the value at index 4.
TEST(ConsoleWords, QuotedWordsAreMarkedSoTheyAreNeverOperators) {
  const auto words = splitWords(R"(expect get x == "==")");
  ASSERT_EQ(words.size(), 5u);
  EXPECT_FALSE(words[3].quoted);
  EXPECT_TRUE(words[4].quoted);
}

// Columns count from 1: in set x "abc the quote is the seventh character.
TEST(ConsoleWords, AnUnterminatedQuoteNamesItsColumn) {
  try {
    splitWords("set x \"abc");
    FAIL() << "no error";
  } catch (const ConsoleError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("the \" at column 7 has no closing \""));
  }
  EXPECT_THROW(splitWords(R"(set x "abc\")"), ConsoleError);  // the escaped quote does not close
}

}  // namespace
}  // namespace app
