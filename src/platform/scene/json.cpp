/*
 * Turns JSON text into a tree of Values that carry their source positions, and gives checked
 * access to that tree. parse() runs a Parser once over the text; the first error leaves as a
 * thrown ParseError and comes back as the other half of the variant. Finished containers and
 * decoded strings are copied into blocks that move out with the Document, so the input text is not
 * needed afterwards. The Value accessors check the kind before they touch the union, since each
 * kind keeps its payload in the same bytes.
 */
#include "platform/scene/json.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <unordered_set>

namespace eng::json {

namespace {

// Compares against ASCII ranges directly, so the answer does not depend on the locale and a
// negative `char` is simply no digit.
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Bytes that end the fast scan of a string: the closing quote, an escape, a control
// character, or the start of a multi-byte UTF-8 sequence that needs checking.
constexpr std::array<bool, 256> kStringSpecial = [] {
  std::array<bool, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = b < 0x20 || b >= 0x80 || b == '"' || b == '\\';
  return table;
}();

// Length of the valid UTF-8 sequence starting at `p` (whose first byte is >= 0x80), or 0.
size_t utf8SequenceLength(const unsigned char* p, const unsigned char* end) {
  // The bound is tested before the byte is read, so a sequence cut off by the end of input counts
  // as invalid. Only the second byte ever needs a narrower range than 80..BF.
  auto continuation = [&](size_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return p + i < end && p[i] >= low && p[i] <= high;
  };
  unsigned char lead = p[0];
  // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
  if (lead >= 0xC2 && lead <= 0xDF) return continuation(1) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
    unsigned char high = lead == 0xED ? 0x9F : 0xBF;  // no UTF-16 surrogates
    return continuation(1, low, high) && continuation(2) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    // F0 followed by less than 90 would encode a code point below U+10000, which has a shorter
    // form.
    unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
    unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;  // nothing above U+10FFFF
    return continuation(1, low, high) && continuation(2) && continuation(3) ? 4 : 0;
  }
  return 0;
}

// Encodes `cp` in one to four bytes, with no validation: parseEscape() has already rejected lone
// surrogates and cannot produce more than U+10FFFF. U+1F600, for example, takes the last branch
// and becomes F0 9F 98 80.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Objects with more members than this look up duplicate keys in a hash set.
constexpr size_t kLinearKeySearchLimit = 16;

// The character that a one-letter escape such as \n stands for, or 0 when `c` is no such letter.
char singleCharacterEscape(char c) {
  switch (c) {
    case '"':
      return '"';
    case '\\':
      return '\\';
    case '/':
      return '/';
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'n':
      return '\n';
    case 'r':
      return '\r';
    case 't':
      return '\t';
    default:
      return 0;
  }
}

}  // namespace

// Recursive descent over the text. Errors are thrown as ParseError and caught by parse().
// Array elements and object members collect on shared stacks and are copied into the document's
// arena when their container closes; strings are copied there as they are read.
class Parser {
 public:
  // Good for one document: parseDocument() moves the result out, and the cursor is not rewound.
  // The text must stay alive until parsing ends.
  explicit Parser(std::string_view text)
      : p_(text.data()), end_(text.data() + text.size()), lineStart_(text.data()) {}

  Document parseDocument() {
    skipWhitespace();
    document_.root_ = parseValue(0);
    skipWhitespace();
    if (p_ != end_) fail(here(), "expected end of input after the document, found " + found());
    // Moving the Document moves the list of blocks but not the blocks themselves, so the pointers
    // inside the Values remain valid.
    return std::move(document_);
  }

 private:
  using Member = Value::Member;
  using Kind = Value::Kind;

  // Blocks grow with the document, so a large one takes few of them.
  static constexpr size_t kFirstBlock = size_t{16} << 10;
  static constexpr size_t kLargestBlock = size_t{4} << 20;

  // Hands out arena space by bumping a pointer. Sizes are rounded up to the alignment of Value, so
  // with an alignment of 8 a 13-byte string takes 16 bytes and whatever follows it is still
  // aligned for Values and Members.
  std::byte* allocate(size_t bytes) {
    bytes = (bytes + alignof(Value) - 1) & ~(alignof(Value) - 1);
    if (bytes > blockLeft_) {
      blockSize_ = std::min(blockSize_ * 2, kLargestBlock);
      // A request larger than the current block size gets a block of exactly its own size. What
      // was left of the previous block is abandoned, not reused.
      size_t size = std::max(blockSize_, bytes);
      blockNext_ =
          document_.blocks_.emplace_back(std::make_unique_for_overwrite<std::byte[]>(size)).get();
      blockLeft_ = size;
    }
    std::byte* out = blockNext_;
    blockNext_ += bytes;
    blockLeft_ -= bytes;
    return out;
  }

  // Copies the text, because it may come from scratch_, which the next string with an escape
  // overwrites. Empty text takes no arena space.
  std::string_view store(const char* text, size_t size) {
    if (size == 0) return {};
    auto* out = reinterpret_cast<char*>(allocate(size));
    std::memcpy(out, text, size);
    return {out, size};
  }

  // Moves the stack's entries from `base` on into the arena.
  template <typename T>
  const T* storeRange(std::vector<T>& stack, size_t base, uint32_t& size) {
    size = static_cast<uint32_t>(stack.size() - base);
    auto* out = reinterpret_cast<T*>(allocate(size * sizeof(T)));
    std::uninitialized_copy(stack.begin() + static_cast<std::ptrdiff_t>(base), stack.end(), out);
    // Shrinking back to `base` leaves the entries of the enclosing containers on top again, ready
    // for their next element.
    stack.resize(base);
    return out;
  }

  static Value make(Position at, Kind kind) {
    Value v;
    v.kind_ = kind;
    v.position_ = at;
    return v;
  }

  // Indexes into memberStack_ hashed by key, for duplicate checks in large objects.
  struct KeyHash {
    using is_transparent = void;
    // Points at the vector and not at its elements, so the index survives a reallocation when a
    // nested object pushes more members.
    const std::vector<Member>* members;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    // An index must hash exactly as its key does; otherwise a lookup by key would miss the stored
    // index.
    size_t operator()(size_t index) const { return (*this)((*members)[index].key); }
  };
  struct KeyEqual {
    using is_transparent = void;
    const std::vector<Member>* members;
    // The two overloads let operator() compare an index with an index on insertion and with a bare
    // key on lookup, so a key can be checked before it is on the stack.
    std::string_view key(std::string_view k) const { return k; }
    std::string_view key(size_t index) const { return (*members)[index].key; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return key(a) == key(b);
    }
  };
  using KeyIndex = std::unordered_set<size_t, KeyHash, KeyEqual>;

  // Subtracting lineStart_ gives a 0-based byte offset, hence the + 1. The result is that of the
  // cursor now, so callers that report the start of a token save it before advancing.
  Position here() const { return {line_, static_cast<int>(p_ - lineStart_) + 1}; }

  [[noreturn]] static void fail(Position at, std::string message) {
    throw ParseError{std::move(message), at};
  }

  // What sits at the cursor, for "found ..." in messages.
  std::string found() const {
    if (p_ == end_) return "end of input";
    unsigned char c = static_cast<unsigned char>(*p_);
    if (c > 0x20 && c < 0x7F) return fmt::format("'{}'", *p_);
    return fmt::format("byte 0x{:02X}", c);
  }

  // The one place that counts lines. That suffices because no token may contain a raw line break:
  // parseString() rejects it. With "\r\n" only the '\n' counts, so such a pair is one line.
  void skipWhitespace() {
    while (p_ != end_) {
      char c = *p_;
      if (c == '\n') {
        ++line_;
        lineStart_ = p_ + 1;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        return;
      }
      ++p_;
    }
  }

  bool at(char c) const { return p_ != end_ && *p_ == c; }

  // `depth` counts the arrays and objects around this value.
  Value parseValue(int depth) {
    if (p_ == end_) fail(here(), "expected a value, found end of input");
    char c = *p_;
    if (c == '{') return parseObject(depth + 1);
    if (c == '[') return parseArray(depth + 1);
    if (c == '"') {
      Value v = make(here(), Kind::String);
      std::string_view text = parseString();
      v.text_ = text.data();
      v.size_ = static_cast<uint32_t>(text.size());
      return v;
    }
    if (c == '-' || isDigit(c)) return parseNumber();
    if (isLetter(c)) return parseLiteral();
    fail(here(), "expected a value, found " + found());
  }

  // Bounds the recursion, and with it the use of the call stack. Level 512 is still accepted and
  // level 513 fails, with the cursor still on the opening bracket so that the error points there.
  void checkDepth(int depth) const {
    if (depth > kMaxDepth)
      fail(here(), fmt::format("arrays and objects nested deeper than {} levels; flatten the data",
                               kMaxDepth));
  }

  Value parseArray(int depth) {
    checkDepth(depth);
    Position start = here();
    ++p_;
    // Everything above `base` belongs to this array. Nested arrays push onto the same stack but
    // have removed their entries by the time parseValue() returns, so this array's elements stay
    // contiguous.
    size_t base = itemStack_.size();
    skipWhitespace();
    Value array = make(start, Kind::Array);
    if (at(']')) {
      ++p_;
      return array;
    }
    while (true) {
      itemStack_.push_back(parseValue(depth));
      skipWhitespace();
      if (at(']')) break;
      if (!at(',')) fail(here(), "expected ',' or ']' after array element, found " + found());
      ++p_;
      skipWhitespace();
      // Caught here because parseValue() would only say that it expected a value, without naming
      // the comma.
      if (at(']')) fail(here(), "expected a value after ',', found ']'; remove the trailing comma");
    }
    ++p_;
    array.items_ = storeRange(itemStack_, base, array.size_);
    return array;
  }

  Value parseObject(int depth) {
    checkDepth(depth);
    Position start = here();
    ++p_;
    size_t base = memberStack_.size();
    // Stays empty until the object holds 16 members; until then checkDuplicate() scans the stack.
    // It holds stack positions, which keep their meaning because nested objects shrink the stack
    // back before the next key is read.
    KeyIndex index(0, KeyHash{&memberStack_}, KeyEqual{&memberStack_});
    skipWhitespace();
    Value object = make(start, Kind::Object);
    if (at('}')) {
      ++p_;
      return object;
    }
    while (true) {
      if (!at('"')) {
        // No member pushed yet means the cursor is right after '{'; otherwise a comma came before
        // it. The empty object has returned already.
        if (memberStack_.size() == base)
          fail(here(), "expected a string key or '}' after '{', found " + found());
        if (at('}'))
          fail(here(), "expected a string key after ',', found '}'; remove the trailing comma");
        fail(here(), "expected a string key after ',', found " + found());
      }
      Position keyPosition = here();
      std::string_view key = parseString();
      checkDuplicate(key, keyPosition, base, index);
      skipWhitespace();
      if (!at(':')) fail(here(), "expected ':' after object key, found " + found());
      ++p_;
      skipWhitespace();
      Value value = parseValue(depth);
      memberStack_.push_back({key, keyPosition, value});
      // The 16th member puts all 16 into the index, so the 17th key is the first one looked up by
      // hash. From then on only the newest member is added.
      if (!index.empty() || memberStack_.size() - base == kLinearKeySearchLimit) {
        // Once an object grows large every member goes into the index, the first ones included.
        for (size_t i = index.empty() ? base : memberStack_.size() - 1; i < memberStack_.size();
             ++i)
          index.insert(i);
      }
      skipWhitespace();
      if (at('}')) break;
      if (!at(',')) fail(here(), "expected ',' or '}' after object member, found " + found());
      ++p_;
      skipWhitespace();
    }
    ++p_;
    object.members_ = storeRange(memberStack_, base, object.size_);
    return object;
  }

  // Checked before the member's value is parsed, so that the duplicate is reported before any
  // error further on.
  void checkDuplicate(std::string_view key, Position keyPosition, size_t base,
                      const KeyIndex& index) const {
    const Member* earlier = nullptr;
    if (!index.empty()) {
      auto it = index.find(key);
      if (it != index.end()) earlier = &memberStack_[*it];
    } else {
      for (size_t i = base; i < memberStack_.size() && !earlier; ++i)
        if (memberStack_[i].key == key) earlier = &memberStack_[i];
    }
    if (earlier)
      fail(keyPosition, fmt::format("duplicate key '{}'; it is first given at line {} column {}",
                                    key, earlier->keyPosition.line, earlier->keyPosition.column));
  }

  // Parses the string at the cursor (an opening quote) and returns its decoded text, stored in
  // the arena.
  std::string_view parseString() {
    Position start = here();
    ++p_;
    // `run` marks the start of bytes that can be taken over unchanged. A string without escapes or
    // multi-byte characters goes straight from the input to the arena and never touches scratch_.
    const char* run = p_;
    while (p_ != end_ && !kStringSpecial[static_cast<unsigned char>(*p_)]) ++p_;
    if (p_ != end_ && *p_ == '"') {  // nothing to decode
      ++p_;
      return store(run, static_cast<size_t>(p_ - 1 - run));
    }
    std::string& out = scratch_;
    out.assign(run, p_);
    while (true) {
      // Reported at the opening quote, since the end of input says nothing about which string was
      // left open.
      if (p_ == end_)
        fail(start, "unterminated string; expected a closing '\"' before end of input");
      unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        return store(out.data(), out.size());
      }
      if (c == '\\') {
        parseEscape(out);
      } else if (c < 0x20) {
        if (c == '\n')
          fail(here(), "line break inside a string; close the string with '\"' or write \\n");
        fail(
            here(),
            fmt::format("control character 0x{:02X} inside a string; write it as \\u{:04X}", c, c));
      } else if (c >= 0x80) {
        size_t length = utf8SequenceLength(reinterpret_cast<const unsigned char*>(p_),
                                           reinterpret_cast<const unsigned char*>(end_));
        if (length == 0)
          fail(here(),
               fmt::format("invalid UTF-8 byte 0x{:02X} inside a string; save the file as UTF-8",
                           c));
        // A checked sequence is copied as a whole, so the scan resumes at the next character and
        // never sees a continuation byte on its own.
        out.append(p_, length);
        p_ += length;
      }
      run = p_;
      while (p_ != end_ && !kStringSpecial[static_cast<unsigned char>(*p_)]) ++p_;
      out.append(run, p_);
    }
  }

  // Decodes the escape at the cursor (a backslash) onto `out`.
  void parseEscape(std::string& out) {
    Position start = here();
    ++p_;
    if (p_ != end_) {
      if (char decoded = singleCharacterEscape(*p_)) {
        out += decoded;
        ++p_;
        return;
      }
    }
    if (!at('u'))
      fail(start, "invalid escape in string, found " + found() +
                      " after '\\'; expected one of \\\" \\\\ \\/ \\b \\f \\n \\r \\t \\uXXXX");
    ++p_;
    uint32_t cp = parseHex4(start);
    if (cp >= 0xDC00 && cp <= 0xDFFF)
      fail(start,
           fmt::format("\\u{:04X} is a low surrogate without a high surrogate before it", cp));
    if (cp >= 0xD800 && cp <= 0xDBFF) {
      Position low = here();
      // The length is tested first so that neither byte is read past the end of input.
      if (!(end_ - p_ >= 2 && p_[0] == '\\' && p_[1] == 'u'))
        fail(start, fmt::format("\\u{:04X} is a high surrogate; expected a low surrogate "
                                "\\uDC00-\\uDFFF right after it",
                                cp));
      p_ += 2;
      uint32_t second = parseHex4(low);
      if (second < 0xDC00 || second > 0xDFFF)
        fail(low, fmt::format(
                      "expected a low surrogate \\uDC00-\\uDFFF after \\u{:04X}, found \\u{:04X}",
                      cp, second));
      cp = 0x10000 + ((cp - 0xD800) << 10) + (second - 0xDC00);
    }
    appendUtf8(out, cp);
  }

  // Reads the four hex digits after "\u"; `escape` is where that escape starts.
  uint32_t parseHex4(Position escape) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i, ++p_) {
      // The end of input reads as '\0', which is no hex digit and so ends in the error branch
      // without a read past the end.
      char c = p_ == end_ ? '\0' : *p_;
      uint32_t digit;
      if (isDigit(c))
        digit = static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f')
        digit = static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F')
        digit = static_cast<uint32_t>(c - 'A' + 10);
      else
        fail(escape, "expected four hex digits after \\u, found " + found());
      value = value * 16 + digit;
    }
    return value;
  }

  // Checks the JSON grammar by hand before converting, then keeps the number as int64_t where it
  // can. 2.0 and 2e0 are not integers here, because a fraction or an exponent clears `integral`
  // whatever the value.
  Value parseNumber() {
    Position start = here();
    const char* first = p_;
    if (at('-')) ++p_;
    if (p_ == end_ || !isDigit(*p_)) fail(here(), "expected a digit after '-', found " + found());
    const char* digits = p_;
    if (*p_ == '0') {
      ++p_;
      if (p_ != end_ && isDigit(*p_))
        fail(start, "numbers must not have leading zeros; write the number without them");
    } else {
      while (p_ != end_ && isDigit(*p_)) ++p_;
    }
    const char* digitsEnd = p_;
    bool integral = true;
    if (at('.')) {
      ++p_;
      if (p_ == end_ || !isDigit(*p_))
        fail(here(), "expected a digit after the decimal point, found " + found());
      while (p_ != end_ && isDigit(*p_)) ++p_;
      integral = false;
    }
    if (at('e') || at('E')) {
      ++p_;
      if (at('+') || at('-')) ++p_;
      if (p_ == end_ || !isDigit(*p_))
        fail(here(), "expected a digit in the exponent, found " + found());
      while (p_ != end_ && isDigit(*p_)) ++p_;
      integral = false;
    }
    Value number = make(start, Kind::Number);
    // Eighteen digits stay below 10^18, well under the int64_t limit of about 9.22 * 10^18, so the
    // loop cannot overflow.
    if (integral && digitsEnd - digits <= 18) {
      // Common case: the digits fit int64_t, and converting it rounds as from_chars would.
      int64_t magnitude = 0;
      for (const char* d = digits; d != digitsEnd; ++d) magnitude = magnitude * 10 + (*d - '0');
      bool negative = digits != first;
      number.integer_ = negative ? -magnitude : magnitude;
      // An int64_t has no negative zero, so "-0" is stored as 0 plus this flag and asNumber()
      // restores the sign.
      number.negativeZero_ = negative && magnitude == 0;
      number.integral_ = true;
      return number;
    }
    double value = 0;
    if (std::from_chars(first, p_, value).ec != std::errc())
      fail(start, fmt::format("number {} is outside the range of a double",
                              std::string_view(first, static_cast<size_t>(p_ - first))));
    int64_t integer = 0;
    // An integer converts to the same double as its text does: keep only the integer.
    if (integral && std::from_chars(first, p_, integer).ec == std::errc()) {
      number.integer_ = integer;
      number.integral_ = true;
    } else {
      number.number_ = value;
    }
    return number;
  }

  // true, false or null; any other word is a mistake worth naming (NaN, True, undefined).
  Value parseLiteral() {
    // The whole word is consumed before it is compared, so "nullable" is reported as one wrong
    // word and not as null followed by junk.
    Position start = here();
    const char* word = p_;
    while (p_ != end_ && (isLetter(*p_) || isDigit(*p_) || *p_ == '_')) ++p_;
    std::string_view text(word, static_cast<size_t>(p_ - word));
    if (text == "true" || text == "false") {
      Value v = make(start, Kind::Bool);
      v.bool_ = text == "true";
      return v;
    }
    if (text == "null") return make(start, Kind::Null);
    fail(start, fmt::format("'{}' is not a JSON value; expected null, true, false, a number, a "
                            "string, an array or an object",
                            text.substr(0, 32)));
  }

  const char* p_;
  const char* end_;
  const char* lineStart_;
  int line_ = 1;
  std::vector<Value> itemStack_;
  std::vector<Member> memberStack_;
  std::string scratch_;  // a string with escapes while it is decoded
  Document document_;
  std::byte* blockNext_ = nullptr;
  size_t blockLeft_ = 0;
  // Half the first size, because allocate() doubles it before making a block: the first block is
  // 16 KiB, the next 32, and so on up to 4 MiB.
  size_t blockSize_ = kFirstBlock / 2;
};

std::variant<Document, ParseError> parse(std::string_view text) {
  try {
    return Parser(text).parseDocument();
  } catch (ParseError& error) {
    return std::move(error);
  }
}

// A mismatch is an error in the calling code, not in the JSON, so it throws logic_error where bad
// input would yield a ParseError. Without it an accessor would read the union as the wrong type.
void Value::expect(Kind wanted) const {
  if (kind() != wanted)
    throw std::logic_error(
        fmt::format("JSON {} at line {} column {} read as {}; check its kind first",
                    kindName(kind()), position_.line, position_.column, kindName(wanted)));
}

bool Value::asBool() const {
  expect(Kind::Bool);
  return bool_;
}
double Value::asNumber() const {
  expect(Kind::Number);
  if (!integral_) return number_;
  return negativeZero_ ? -0.0 : static_cast<double>(integer_);
}
std::string_view Value::asString() const {
  expect(Kind::String);
  return {text_, size_};
}
std::span<const Value> Value::items() const {
  expect(Kind::Array);
  return {items_, size_};
}
std::span<const Value::Member> Value::members() const {
  expect(Kind::Object);
  return {members_, size_};
}

int64_t Value::asInteger() const {
  expect(Kind::Number);
  if (!integral_)
    throw std::logic_error(
        fmt::format("JSON number at line {} column {} is not an integer; check isInteger() first",
                    position_.line, position_.column));
  return integer_;
}

// A linear scan in file order. The parser rejects duplicate keys, so the first match is the only
// one. members() throws if this is not an object.
const Value* Value::find(std::string_view key) const {
  for (const Member& member : members())
    if (member.key == key) return &member.value;
  return nullptr;
}

const char* Value::kindName(Kind kind) {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return "boolean";
    case Kind::Number:
      return "number";
    case Kind::String:
      return "string";
    case Kind::Array:
      return "array";
    case Kind::Object:
      return "object";
  }
  return "unknown";
}

}  // namespace eng::json
