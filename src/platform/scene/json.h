#pragma once
// A JSON reader that remembers where every value and key starts, so that the scene loader can
// point at the exact line and column of a value it rejects.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng::json {

// 1-based; the column counts bytes from the start of the line.
struct Position {
  int line = 0;
  int column = 0;
  bool operator==(const Position&) const = default;
};

// A parsed value. Values live in their Document's arena and are trivially destructible, so that a
// document of any size is freed as a few large blocks; they stay valid while the document does.
class Value {
 public:
  enum class Kind : uint8_t { Null, Bool, Number, String, Array, Object };
  struct Member;

  Value() = default;  // null, at no position

  Kind kind() const { return kind_; }
  Position position() const { return position_; }

  bool isNull() const { return kind() == Kind::Null; }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isNumber() const { return kind() == Kind::Number; }
  bool isString() const { return kind() == Kind::String; }
  bool isArray() const { return kind() == Kind::Array; }
  bool isObject() const { return kind() == Kind::Object; }

  // The accessors below throw std::logic_error naming the position when the value is of
  // another kind; check the kind first.
  bool asBool() const;
  double asNumber() const;
  // True for a number written without fraction or exponent that fits in int64_t.
  bool isInteger() const { return isNumber() && integral_; }
  int64_t asInteger() const;
  std::string_view asString() const;
  std::span<const Value> items() const;
  std::span<const Member> members() const;        // in file order
  const Value* find(std::string_view key) const;  // nullptr when absent; requires an object

  // For messages: "null", "boolean", "number", "string", "array", "object".
  static const char* kindName(Kind kind);

 private:
  friend class Parser;

  void expect(Kind wanted) const;

  Kind kind_ = Kind::Null;
  bool bool_ = false;
  bool integral_ = false;  // the number is kept in integer_, else in number_
  bool negativeZero_ = false;
  uint32_t size_ = 0;  // of the string, the items or the members
  Position position_;
  union {
    double number_ = 0;
    int64_t integer_;
    const char* text_;
    const Value* items_;
    const Member* members_;
  };
};

struct Value::Member {
  std::string_view key;
  Position keyPosition;
  Value value;
};

// Owns the values of a parsed document.
class Document {
 public:
  const Value& root() const { return root_; }

 private:
  friend class Parser;
  std::vector<std::unique_ptr<std::byte[]>> blocks_;
  Value root_;
};

struct ParseError {
  std::string message;  // says what was expected and what was found
  Position position;
};

// Nesting deeper than this many arrays and objects is rejected.
inline constexpr int kMaxDepth = 512;

// Parses a whole document; on failure returns the first error found.
std::variant<Document, ParseError> parse(std::string_view text);

}  // namespace eng::json
