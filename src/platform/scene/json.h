#pragma once
// A JSON reader that remembers where every value and key starts, so that the scene loader can
// point at the exact line and column of a value it rejects.
#include <cstdint>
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

class Value {
 public:
  enum class Kind { Null, Bool, Number, String, Array, Object };
  struct Member;

  Value() = default;  // null, at no position

  Kind kind() const { return static_cast<Kind>(data_.index()); }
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
  bool isInteger() const { return isNumber() && std::get<Number>(data_).integral; }
  int64_t asInteger() const;
  const std::string& asString() const;
  const std::vector<Value>& items() const;
  const std::vector<Member>& members() const;     // in file order
  const Value* find(std::string_view key) const;  // nullptr when absent; requires an object

  // For messages: "null", "boolean", "number", "string", "array", "object".
  static const char* kindName(Kind kind);

 private:
  friend class Parser;

  struct Number {
    double value = 0;
    int64_t integer = 0;
    bool integral = false;
  };
  // Alternatives in the order of Kind.
  using Data = std::variant<std::monostate, bool, Number, std::string, std::vector<Value>,
                            std::vector<Member>>;

  template <typename T>
  Value(Position position, T&& data) : data_(std::forward<T>(data)), position_(position) {}
  template <typename T>
  const T& expect(Kind wanted) const;

  Data data_;
  Position position_;
};

struct Value::Member {
  std::string key;
  Position keyPosition;
  Value value;
};

struct ParseError {
  std::string message;  // says what was expected and what was found
  Position position;
};

// Nesting deeper than this many arrays and objects is rejected.
inline constexpr int kMaxDepth = 512;

// Parses a whole document; on failure returns the first error found.
std::variant<Value, ParseError> parse(std::string_view text);

}  // namespace eng::json
