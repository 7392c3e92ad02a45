/*
 * Tests a JSON parser that returns either a document or its first error, and that knows the line
 * and column of values and mistakes. The long table feeds malformed text to parse and compares
 * message and position; tests of good text go through parseOk, which unwraps the result, and then
 * read the tree by kind, items, members and find. Strings, numbers and nesting depth are tried at
 * their limits, and the accessors are tried on the wrong kind, where they throw. The tests share
 * no state, so their order does not matter.
 */
#include "platform/scene/json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace eng::json {

// Lies outside the unnamed namespace, in the namespace of Position, because GoogleTest finds
// PrintTo through the type of its argument; a failed comparison then prints as 3:10 rather than as
// raw bytes.
void PrintTo(const Position& p, std::ostream* os) {
  *os << p.line << ":" << p.column;
}

namespace {

// Unwraps a parse that should succeed. A function that returns a value cannot use the fatal FAIL
// or ASSERT forms, so a failure is recorded and an empty Document returned; a caller that goes on
// to index should assert the kind or size first.
Document parseOk(std::string_view text) {
  auto result = parse(text);
  if (auto* error = std::get_if<ParseError>(&result)) {
    ADD_FAILURE() << "unexpected error at " << error->position.line << ":" << error->position.column
                  << ": " << error->message;
    return Document();
  }
  return std::get<Document>(std::move(result));
}

// ---- Malformed documents: the first error, what it says and where it points.

struct MalformedCase {
  const char* name;
  // A std::string, not a C string, because one case holds a zero byte inside the text, which would
  // end a C string early.
  std::string text;
  const char* messageFragment;
  Position position;
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
  *os << c.name;
}

class MalformedDocument : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedDocument, ReportsFirstErrorWithPosition) {
  const MalformedCase& c = GetParam();
  auto result = parse(c.text);
  ASSERT_TRUE(std::holds_alternative<ParseError>(result)) << "parsed: " << c.text;
  const ParseError& error = std::get<ParseError>(result);
  EXPECT_NE(error.message.find(c.messageFragment), std::string::npos) << error.message;
  EXPECT_EQ(error.position, c.position) << error.message;
}

// Positions count from 1, and what they point at depends on the mistake. An unexpected end is one
// past the last byte: "[" gives 1:2. A trailing comma is reported at the bracket after it, so
// "[1,2,]" gives column 6. Leading zeros and overflow point at the start of the number, a missing
// digit at the place it should be. An unterminated string points at its opening quote, a bad
// escape at its backslash and a duplicate key at its second use. That key is checked as it is
// read, so it wins over a syntax error further on.
INSTANTIATE_TEST_SUITE_P(
    Json, MalformedDocument,
    ::testing::Values(
        MalformedCase{"Empty", "", "expected a value, found end of input", {1, 1}},
        MalformedCase{"OnlySpace", "  \n ", "expected a value, found end of input", {2, 2}},
        MalformedCase{"UnclosedArray", "[", "expected a value, found end of input", {1, 2}},
        MalformedCase{"UnclosedObject",
                      "{\"a\":1",
                      "expected ',' or '}' after object member, found end of input",
                      {1, 7}},
        MalformedCase{"MissingCommaBetweenMembers",
                      "{\n  \"a\": 1,\n  \"b\": 2 \"c\": 3\n}",
                      "expected ',' or '}' after object member, found '\"'",
                      {3, 10}},
        MalformedCase{"MissingCommaBetweenElements",
                      "[1 2]",
                      "expected ',' or ']' after array element, found '2'",
                      {1, 4}},
        MalformedCase{"ArrayClosedWithBrace",
                      "[1}",
                      "expected ',' or ']' after array element, found '}'",
                      {1, 3}},
        MalformedCase{"TrailingCommaInArray", "[1,2,]", "remove the trailing comma", {1, 6}},
        MalformedCase{"TrailingCommaInObject",
                      "{\"a\":1,}",
                      "expected a string key after ',', found '}'; remove the trailing comma",
                      {1, 8}},
        MalformedCase{
            "TrailingCommaAcrossCrlfLines", "[1,\r\n 2,\r\n]", "remove the trailing comma", {3, 1}},
        MalformedCase{
            "UnquotedKey", "{a:1}", "expected a string key or '}' after '{', found 'a'", {1, 2}},
        MalformedCase{"KeyAfterCommaNotString",
                      "{\"a\":1, 2:3}",
                      "expected a string key after ',', found '2'",
                      {1, 9}},
        MalformedCase{
            "MissingColon", "{\"a\" 1}", "expected ':' after object key, found '1'", {1, 6}},
        MalformedCase{"MissingMemberValue", "{\"a\":}", "expected a value, found '}'", {1, 6}},
        MalformedCase{"ControlByteAsValue", "\x01", "expected a value, found byte 0x01", {1, 1}},
        MalformedCase{"TrailingGarbage",
                      "{} x",
                      "expected end of input after the document, found 'x'",
                      {1, 4}},
        MalformedCase{"TwoDocuments", "1\n2", "expected end of input after the document", {2, 1}},
        MalformedCase{"LeadingZero", "[01]", "leading zeros", {1, 2}},
        MalformedCase{"NegativeLeadingZero", "-01", "leading zeros", {1, 1}},
        MalformedCase{"LoneMinus", "[-]", "expected a digit after '-', found ']'", {1, 3}},
        MalformedCase{
            "NegativeInfinity", "-Infinity", "expected a digit after '-', found 'I'", {1, 2}},
        MalformedCase{"PlusSign", "+1", "expected a value, found '+'", {1, 1}},
        MalformedCase{"NoIntegerPart", ".5", "expected a value, found '.'", {1, 1}},
        MalformedCase{"NoFractionDigits",
                      "1.",
                      "expected a digit after the decimal point, found end of input",
                      {1, 3}},
        MalformedCase{
            "NoExponentDigits", "1e]", "expected a digit in the exponent, found ']'", {1, 3}},
        MalformedCase{"SignedExponentWithoutDigits",
                      "1e+",
                      "expected a digit in the exponent, found end of input",
                      {1, 4}},
        MalformedCase{
            "NumberTooLarge", "[1e400]", "number 1e400 is outside the range of a double", {1, 2}},
        MalformedCase{
            "NaN", "NaN", "'NaN' is not a JSON value; expected null, true, false", {1, 1}},
        MalformedCase{"CapitalisedTrue", "[True]", "'True' is not a JSON value", {1, 2}},
        MalformedCase{"TruncatedNull", "nul", "'nul' is not a JSON value", {1, 1}},
        MalformedCase{"LiteralWithSuffix", "truex", "'truex' is not a JSON value", {1, 1}},
        MalformedCase{"UnterminatedString", "[\"abc", "unterminated string", {1, 2}},
        MalformedCase{"LineBreakInString", "[\"a\nb\"]", "line break inside a string", {1, 4}},
        MalformedCase{"TabInString", "\"a\tb\"", "control character 0x09 inside a string", {1, 3}},
        MalformedCase{"UnitSeparatorInString", "\"\x1f\"", "control character 0x1F", {1, 2}},
        MalformedCase{"NulInString", std::string("\"a\0\"", 4), "control character 0x00", {1, 3}},
        MalformedCase{"UnknownEscape", "\"ab\\x\"", "invalid escape in string, found 'x'", {1, 4}},
        MalformedCase{
            "EscapeAtEnd", "\"\\", "invalid escape in string, found end of input", {1, 2}},
        MalformedCase{
            "BadHexDigit", "\"\\u12G4\"", "expected four hex digits after \\u, found 'G'", {1, 2}},
        MalformedCase{"ShortUnicodeEscape",
                      "\"\\u12\"",
                      "expected four hex digits after \\u, found '\"'",
                      {1, 2}},
        MalformedCase{"LoneHighSurrogate", "\"\\uD800\"", "\\uD800 is a high surrogate", {1, 2}},
        MalformedCase{"HighSurrogateThenNonSurrogate",
                      "\"\\uD800\\u0041\"",
                      "expected a low surrogate \\uDC00-\\uDFFF after \\uD800, found \\u0041",
                      {1, 8}},
        MalformedCase{"LoneLowSurrogate",
                      "\"x\\uDC00\"",
                      "\\uDC00 is a low surrogate without a high surrogate",
                      {1, 3}},
        MalformedCase{"InvalidUtf8Byte", "\"a\xff\"", "invalid UTF-8 byte 0xFF", {1, 3}},
        MalformedCase{"OverlongUtf8", "\"\xc0\xaf\"", "invalid UTF-8 byte 0xC0", {1, 2}},
        MalformedCase{
            "Utf8EncodedSurrogate", "\"\xed\xa0\x80\"", "invalid UTF-8 byte 0xED", {1, 2}},
        MalformedCase{"TruncatedUtf8", "\"\xe2\x82\"", "invalid UTF-8 byte 0xE2", {1, 2}},
        MalformedCase{
            "Utf8AboveMaxCodePoint", "\"\xf4\x90\x80\x80\"", "invalid UTF-8 byte 0xF4", {1, 2}},
        MalformedCase{"DuplicateKey",
                      "{\n  \"x\": 1,\n  \"x\": 2\n}",
                      "duplicate key 'x'; it is first given at line 2 column 3",
                      {3, 3}},
        MalformedCase{"DuplicateKeyWrittenWithEscape",
                      "{\"a\":1,\"\\u0061\":2}",
                      "duplicate key 'a'",
                      {1, 8}},
        MalformedCase{
            "DuplicateKeyBeforeLaterSyntaxError", "{\"a\":1,\"a\":[}", "duplicate key 'a'", {1, 8}},
        MalformedCase{"DuplicateKeyInNestedObject",
                      "{\"a\":{\"b\":1,\"b\":2}}",
                      "duplicate key 'b'",
                      {1, 13}}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

TEST(JsonDuplicateKeys, SameKeyInSiblingObjectsIsAllowed) {
  // The last element nests a inside a, which is allowed too: keys must be unique within one
  // object, not along a path.
  const Document parsed = parseOk(R"([{"a": 1}, {"a": 2}, {"a": {"a": 3}}])");
  const Value& v = parsed.root();
  ASSERT_TRUE(v.isArray());
  EXPECT_EQ(v.items()[2].find("a")->find("a")->asInteger(), 3);
}

// Large objects look keys up in a hash index; both sides of that switch must still see
// every earlier key.
class JsonLargeObject : public ::testing::Test {
 protected:
  static std::string key(int i) {
    std::string k = "k";
    k += std::to_string(i);
    return k;
  }
  // One member a line: key(i) holds i, then `extra`, then "last".
  static std::string objectWithKeys(int count, const std::string& extra = "") {
    std::string text = "{";
    for (int i = 0; i < count; ++i) {
      text += '"';
      text += key(i);
      text += "\": ";
      text += std::to_string(i);
      text += ",\n";
    }
    return text + extra + "\"last\": 0}";
  }
};

TEST_F(JsonLargeObject, DistinctKeysParseInOrder) {
  const Document parsed = parseOk(objectWithKeys(100));
  const Value& v = parsed.root();
  ASSERT_TRUE(v.isObject());
  ASSERT_EQ(v.members().size(), 101u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(v.members()[i].key, key(i));
  EXPECT_EQ(v.find("k57")->asInteger(), 57);
}

TEST_F(JsonLargeObject, DuplicateOfEarlyKeyFoundAfterManyMembers) {
  auto result = parse(objectWithKeys(40, "\"k0\": 1,\n"));
  ASSERT_TRUE(std::holds_alternative<ParseError>(result));
  const ParseError& error = std::get<ParseError>(result);
  EXPECT_EQ(error.message, "duplicate key 'k0'; it is first given at line 1 column 2");
  EXPECT_EQ(error.position, (Position{41, 1}));
}

TEST_F(JsonLargeObject, DuplicateOfLateKeyFoundAfterManyMembers) {
  // k39 is the newest key when its repeat arrives, the opposite end from k0 above.
  auto result = parse(objectWithKeys(40, "\"k39\": 1,\n"));
  ASSERT_TRUE(std::holds_alternative<ParseError>(result));
  EXPECT_NE(std::get<ParseError>(result).message.find("duplicate key 'k39'"), std::string::npos);
}

// ---- Positions of values and keys.

TEST(JsonPositions, NestedValuesAndKeysAcrossLines) {
  const char* text =
      "{\n"
      "  \"name\": \"crate\",\n"
      "  \"size\": [1, 2.5,\n"
      "           3],\n"
      "  \"tags\": {\"a\": null, \"b\": true}\n"
      "}\n";
  const Document parsed = parseOk(text);
  const Value& root = parsed.root();
  ASSERT_TRUE(root.isObject());
  EXPECT_EQ(root.position(), (Position{1, 1}));

  const auto& members = root.members();
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].keyPosition, (Position{2, 3}));
  EXPECT_EQ(members[0].value.position(), (Position{2, 11}));
  EXPECT_EQ(members[1].keyPosition, (Position{3, 3}));

  const Value& size = members[1].value;
  EXPECT_EQ(size.position(), (Position{3, 11}));
  ASSERT_EQ(size.items().size(), 3u);
  EXPECT_EQ(size.items()[0].position(), (Position{3, 12}));
  EXPECT_EQ(size.items()[1].position(), (Position{3, 15}));
  // After a line break inside the array the column starts over: eleven spaces put the 3 at column
  // 12.
  EXPECT_EQ(size.items()[2].position(), (Position{4, 12}));

  const Value& tags = members[2].value;
  EXPECT_EQ(tags.position(), (Position{5, 11}));
  ASSERT_EQ(tags.members().size(), 2u);
  EXPECT_EQ(tags.members()[0].keyPosition, (Position{5, 12}));
  EXPECT_EQ(tags.members()[0].value.position(), (Position{5, 17}));
  EXPECT_EQ(tags.members()[1].keyPosition, (Position{5, 23}));
  EXPECT_EQ(tags.members()[1].value.position(), (Position{5, 28}));
}

TEST(JsonPositions, ColumnsCountBytesAndCrlfEndsALine) {
  // The key holds a two-byte character and a tab precedes the value.
  const Document parsed = parseOk("{\"\xc3\xa9\":\t1,\r\n\"b\": 2}");
  const Value& v = parsed.root();
  ASSERT_TRUE(v.isObject());
  // Bytes, not characters: brace 1, quote 2, the two-byte letter 3 and 4, quote 5, colon 6, tab 7,
  // so the value is at 8. A tab counts as one column, with no tab stops.
  EXPECT_EQ(v.members()[0].value.position(), (Position{1, 8}));
  EXPECT_EQ(v.members()[1].keyPosition, (Position{2, 1}));
  EXPECT_EQ(v.members()[1].value.position(), (Position{2, 6}));
}

TEST(JsonPositions, ErrorAfterEscapedStringPointsAtTheByte) {
  auto result = parse("[\"\\u00e9\\n\" 1]");
  ASSERT_TRUE(std::holds_alternative<ParseError>(result));
  // Counted in the source, not in the decoded string: bracket 1, quote 2, the six-byte escape 3 to
  // 8, the newline escape 9 and 10, quote 11, space 12, and the stray 1 at 13.
  EXPECT_EQ(std::get<ParseError>(result).position, (Position{1, 13}));
}

TEST(JsonPositions, ScalarDocumentAndEmptyContainers) {
  EXPECT_EQ(parseOk("  true  ").root().position(), (Position{1, 3}));
  const Document parsed = parseOk("\n [ [], {} ]");
  const Value& v = parsed.root();
  ASSERT_TRUE(v.isArray());
  EXPECT_EQ(v.position(), (Position{2, 2}));
  EXPECT_TRUE(v.items()[0].items().empty());
  EXPECT_EQ(v.items()[0].position(), (Position{2, 4}));
  EXPECT_TRUE(v.items()[1].members().empty());
  EXPECT_EQ(v.items()[1].position(), (Position{2, 8}));
}

// ---- Strings: escapes and unicode decode to UTF-8.

struct StringCase {
  const char* json;
  // A std::string so that an expected text can hold a zero byte, as in the case built with an
  // explicit length of 3.
  std::string expected;
};

TEST(JsonStrings, DecodeEscapesAndUnicode) {
  // The row from 007F to FFFF steps over the borders between one, two and three UTF-8 bytes.
  // Surrogate pairs join into one code point: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
  // 0x1F600, four bytes, and DBFF with DFFF gives 0x10FFFF, the highest there is. A raw 0x7F byte
  // is accepted, although 0x1F is refused in the malformed table.
  const StringCase cases[] = {
      {R"("plain")", "plain"},
      {R"("")", ""},
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {R"("a\nb\tc")", "a\nb\tc"},
      {R"("\u0041\u00e9\u20AC")", "A\xc3\xa9\xe2\x82\xac"},
      {R"("\u007F\u0080\u07FF\u0800\uFFFF")", "\x7f\xc2\x80\xdf\xbf\xe0\xa0\x80\xef\xbf\xbf"},
      {R"("\uD83D\uDE00")", "\xf0\x9f\x98\x80"},
      {R"("\uDBFF\uDFFF")", "\xf4\x8f\xbf\xbf"},
      {R"("x\u0000y")", std::string("x\0y", 3)},
      {"\"h\xc3\xa9llo \xf0\x9f\x98\x80 \xe2\x82\xac\"",
       "h\xc3\xa9llo \xf0\x9f\x98\x80 \xe2\x82\xac"},
      {"\"del\x7f\"", "del\x7f"},
      {"\"\xc3\xa9\\n\xc3\xa9\"", "\xc3\xa9\n\xc3\xa9"},
  };
  for (const StringCase& c : cases) {
    SCOPED_TRACE(c.json);
    const Document parsed = parseOk(c.json);
    const Value& v = parsed.root();
    ASSERT_TRUE(v.isString());
    EXPECT_EQ(v.asString(), c.expected);
  }
}

TEST(JsonStrings, EscapedKeysAreDecoded) {
  const Document parsed = parseOk(R"({"a\"b": 1, "\u00e9": 2})");
  const Value& v = parsed.root();
  // Lookup goes by the decoded key, so a caller asks with the plain quote or the UTF-8 bytes, not
  // with the escape. The assertion on the second key guards the dereference below.
  ASSERT_NE(v.find("a\"b"), nullptr);
  ASSERT_NE(v.find("\xc3\xa9"), nullptr);
  EXPECT_EQ(v.find("\xc3\xa9")->asInteger(), 2);
}

// ---- Numbers.

struct NumberCase {
  const char* json;
  bool integer;
  // Read only when integer is true; the 0 in the other rows is a filler.
  int64_t integerValue;
  double value;
};

TEST(JsonNumbers, IntegersAndFloats) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  // A number is an integer when it has no fraction or exponent and fits int64_t. So 1.0 and 1e2
  // are not integers despite their whole values, and 9223372036854775808, one above the maximum,
  // is kept as a double instead of being refused.
  const NumberCase cases[] = {
      {"0", true, 0, 0.0},
      {"42", true, 42, 42.0},
      {"-17", true, -17, -17.0},
      {"9223372036854775807", true, kMax, 9223372036854775807.0},
      {"-9223372036854775808", true, kMin, -9223372036854775808.0},
      {"9223372036854775808", false, 0, 9223372036854775808.0},
      {"-9223372036854775809", false, 0, -9223372036854775809.0},
      {"1.0", false, 0, 1.0},
      {"0.1", false, 0, 0.1},
      {"-0.5", false, 0, -0.5},
      {"1e2", false, 0, 100.0},
      {"2.5E-3", false, 0, 0.0025},
      {"-1.5e+2", false, 0, -150.0},
      {"0e0", false, 0, 0.0},
      {"1.7976931348623157e308", false, 0, 1.7976931348623157e308},
      {"4.9e-324", false, 0, 4.9e-324},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.json);
    const Document parsed = parseOk(c.json);
    const Value& v = parsed.root();
    ASSERT_TRUE(v.isNumber());
    EXPECT_EQ(v.isInteger(), c.integer);
    if (c.integer) {
      EXPECT_EQ(v.asInteger(), c.integerValue);
    }
    // Exact comparison, with no tolerance: the text must round to the same double as the C++
    // literal. It runs for integers too, which can also be read as doubles.
    EXPECT_EQ(v.asNumber(), c.value);
  }
}

TEST(JsonNumbers, NegativeZeroKeepsItsSign) {
  const Document parsed = parseOk("-0");
  const Value& v = parsed.root();
  EXPECT_TRUE(v.isInteger());
  EXPECT_EQ(v.asInteger(), 0);
  // An int64_t has no negative zero, and -0.0 == 0.0 is true, so the sign bit of the double is the
  // place to look.
  EXPECT_TRUE(std::signbit(v.asNumber()));
}

TEST(JsonNumbers, NumbersEndAtDelimiters) {
  const Document parsed = parseOk("[1,-2.5e1,3]");
  const Value& v = parsed.root();
  ASSERT_EQ(v.items().size(), 3u);
  EXPECT_EQ(v.items()[1].asNumber(), -25.0);
  EXPECT_EQ(v.items()[2].asInteger(), 3);
}

// ---- Nesting depth.

std::string nestedArrays(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonDepth, AcceptsTheLimit) {
  const Document parsed = parseOk(nestedArrays(kMaxDepth));
  const Value& v = parsed.root();
  int depth = 1;
  // Starts from 1 for the root array and adds one per step inwards until an array is empty, so
  // [[]] counts 2.
  for (const Value* p = &v; !p->items().empty(); p = &p->items()[0]) ++depth;
  EXPECT_EQ(depth, kMaxDepth);
}

TEST(JsonDepth, RejectsOneLevelMoreAtTheOpeningBracket) {
  auto result = parse(nestedArrays(kMaxDepth + 1));
  ASSERT_TRUE(std::holds_alternative<ParseError>(result));
  const ParseError& error = std::get<ParseError>(result);
  // 512 is written out here while the column below follows kMaxDepth, so a changed limit needs
  // this text looked at as well.
  EXPECT_NE(error.message.find("nested deeper than 512"), std::string::npos) << error.message;
  EXPECT_EQ(error.position, (Position{1, kMaxDepth + 1}));
}

TEST(JsonDepth, DeepObjectsAndHugeNestingFailCleanly) {
  std::string objects;
  // The <= opens kMaxDepth + 1 objects. One opening takes five bytes, the brace, the quoted a and
  // the colon, so the first brace too many is at column 5 * kMaxDepth + 1. The text also ends
  // unfinished, but the depth error comes first.
  for (int i = 0; i <= kMaxDepth; ++i) objects += "{\"a\":";
  auto result = parse(objects);
  ASSERT_TRUE(std::holds_alternative<ParseError>(result));
  EXPECT_EQ(std::get<ParseError>(result).position, (Position{1, 5 * kMaxDepth + 1}));

  // A million open brackets must come back as an ordinary error; recursion on every bracket could
  // exhaust the stack before the end of the text.
  EXPECT_TRUE(std::holds_alternative<ParseError>(parse(std::string(1'000'000, '['))));
}

// ---- Accessors.

TEST(JsonValue, MembersKeepFileOrderAndFindMissesCleanly) {
  const Document parsed = parseOk(R"({"z": 1, "a": "s", "m": [true, false, null]})");
  const Value& v = parsed.root();
  ASSERT_EQ(v.members().size(), 3u);
  EXPECT_EQ(v.members()[0].key, "z");
  EXPECT_EQ(v.members()[1].key, "a");
  EXPECT_EQ(v.members()[2].key, "m");
  EXPECT_EQ(v.find("a")->asString(), "s");
  // A missing key gives null, not an exception, so callers can test for it; find on a value that
  // is not an object throws, as the next test shows.
  EXPECT_EQ(v.find("missing"), nullptr);
  const auto& m = v.find("m")->items();
  EXPECT_TRUE(m[0].asBool());
  EXPECT_FALSE(m[1].asBool());
  EXPECT_TRUE(m[2].isNull());
}

TEST(JsonValue, WrongKindAccessThrowsNamingPositionAndKinds) {
  const Document parsed = parseOk("[\n  1.5, \"s\"]");
  const Value& v = parsed.root();
  const Value& number = v.items()[0];
  // Caught by hand because the wording is checked as well as the type; EXPECT_THROW would see the
  // type alone.
  try {
    (void)number.asString();
    FAIL() << "asString on a number did not throw";
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "JSON number at line 2 column 3 read as string; check its kind first");
  }
  // Being a number is not enough: 1.5 has a fraction, so reading it as an integer throws too.
  EXPECT_THROW((void)number.asInteger(), std::logic_error);
  EXPECT_THROW((void)v.items()[1].find("x"), std::logic_error);
  EXPECT_THROW((void)v.members(), std::logic_error);
  // A Value that came from no document holds no bool either and must throw in the same way.
  EXPECT_THROW((void)Value().asBool(), std::logic_error);
}

TEST(JsonValue, KindNamesForMessages) {
  EXPECT_STREQ(Value::kindName(Value::Kind::Null), "null");
  EXPECT_STREQ(Value::kindName(Value::Kind::Bool), "boolean");
  EXPECT_STREQ(Value::kindName(Value::Kind::Number), "number");
  EXPECT_STREQ(Value::kindName(Value::Kind::String), "string");
  EXPECT_STREQ(Value::kindName(Value::Kind::Array), "array");
  EXPECT_STREQ(Value::kindName(Value::Kind::Object), "object");
}

TEST(JsonValue, KindMatchesPredicates) {
  const Document parsed = parseOk(R"([null, true, 1, "s", [], {}])");
  const Value& v = parsed.root();
  // Same order as the elements in the text, and the comparisons of i with 0 to 5 below rely on it:
  // exactly one predicate holds for an item.
  const Value::Kind kinds[] = {Value::Kind::Null,   Value::Kind::Bool,  Value::Kind::Number,
                               Value::Kind::String, Value::Kind::Array, Value::Kind::Object};
  for (size_t i = 0; i < 6; ++i) {
    const Value& item = v.items()[i];
    EXPECT_EQ(item.kind(), kinds[i]);
    EXPECT_EQ(item.isNull(), i == 0);
    EXPECT_EQ(item.isBool(), i == 1);
    EXPECT_EQ(item.isNumber(), i == 2);
    EXPECT_EQ(item.isString(), i == 3);
    EXPECT_EQ(item.isArray(), i == 4);
    EXPECT_EQ(item.isObject(), i == 5);
  }
}

}  // namespace
}  // namespace eng::json
