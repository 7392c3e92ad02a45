/*
 * Turns a Value into text and text back into a Value. Printing picks its form from what the value
 * holds, with the type only as a help for enum names, while parsing goes by the TypeDesc, because
 * the text alone does not say what it stands for. Arrays recurse in both directions with the
 * element type. Records are printed but cannot be read back. Text that does not fit the type ends
 * in a ValueError quoting it, and no state is kept between calls.
 */
#include "platform/runtime/value_text.h"

#include <fmt/format.h>

#include <charconv>

#include "platform/runtime/component.h"

namespace eng {

std::string formatFloat(float f) {
  return fmt::format("{}", f);
}

namespace {

// Reads `n` floats starting at `v`, so the caller must pass components that lie next to each other
// in memory.
std::string join(const float* v, int n) {
  std::string out = "(";
  for (int i = 0; i < n; ++i) out += (i ? " " : "") + formatFloat(v[i]);
  return out + ")";
}

}  // namespace

std::string formatValue(const Value& value, const TypeDesc* type) {
  return std::visit(
      [&](const auto& v) -> std::string {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
          return "none";
        } else if constexpr (std::is_same_v<T, bool>) {
          return v ? "true" : "false";
        } else if constexpr (std::is_same_v<T, int>) {
          // An index outside the name list prints as a plain number, so with two names 1 gives the
          // second name and 5 gives "5".
          if (type && type->kind == TypeDesc::Kind::Enum && v >= 0 &&
              v < static_cast<int>(type->enumNames->size()))
            return (*type->enumNames)[v];
          return std::to_string(v);
        } else if constexpr (std::is_same_v<T, float>) {
          return formatFloat(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          return v;
        } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                             std::is_same_v<T, glm::vec4>) {
          return join(&v.x, T::length());
        } else if constexpr (std::is_same_v<T, glm::quat>) {
          // Copied out by name to put w first whatever the order in memory; parseValue hands the
          // four numbers to the quaternion constructor in this same order.
          const float q[4] = {v.w, v.x, v.y, v.z};
          return join(q, 4);
        } else if constexpr (std::is_same_v<T, Color>) {
          return join(&v.r, 4);
        } else if constexpr (std::is_same_v<T, Ref<GameObject>>) {
          return v ? v->path() : "none";
        } else if constexpr (std::is_same_v<T, Ref<Component>>) {
          return v ? v->gameObject().path() : "none";  // reads back as the object's component
        } else if constexpr (std::is_same_v<T, Array>) {
          // The element type goes down with each item, so enums inside an array still print their
          // names.
          std::string out = "[";
          const TypeDesc* element =
              type && type->kind == TypeDesc::Kind::Array ? type->element : nullptr;
          for (size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + formatValue(v[i], element);
          return out + "]";
        } else {
          // Fields are formatted without a type, so an enum in a record prints as its number.
          std::string out = "{";
          for (size_t i = 0; i < v.fields.size(); ++i)
            out += fmt::format("{}{}: {}", i ? ", " : "", v.fields[i].name,
                               formatValue(v.fields[i].value));
          return out + "}";
        }
      },
      value.data);
}

std::string describeValue(const Value& value) {
  // Indexed by the variant's index, so the entries must follow the order of Value::Storage; the
  // three vector sizes share one word.
  static const char* const kinds[] = {
      "nothing", "bool",   "int",      "float",  "string",           "vector",
      "vector",  "vector", "rotation", "colour", "object reference", "component reference",
      "array",   "record"};
  std::string text = formatValue(value);
  if (value.is<std::string>()) text = fmt::format("\"{}\"", text);
  if (value.is<Ref<Component>>() && value.as<Ref<Component>>())
    text += ":" + value.as<Ref<Component>>()->classInfo().name;
  // formatValue gives "none" here, which would otherwise read "nothing none".
  if (value.empty()) return "nothing";
  return fmt::format("{} {}", kinds[value.data.index()], text);
}

namespace {

float parseFloat(std::string_view text) {
  float f = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), f);
  // from_chars stops at the first character it cannot use, so "1.5x" converts without an error
  // code and only the end check rejects it.
  if (ec != std::errc() || end != text.data() + text.size())
    throw ValueError(fmt::format("'{}' is not a number", text));
  return f;
}

// "(1 2 3)", "1 2 3" or "1,2,3".
std::vector<float> parseFloats(std::string_view text, size_t count) {
  std::string s(text);
  // Brackets and commas only separate numbers here; their pairing is not checked.
  for (char& c : s)
    if (c == '(' || c == ')' || c == ',' || c == '[' || c == ']') c = ' ';
  std::vector<float> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    size_t j = i;
    while (j < s.size() && s[j] != ' ') ++j;
    // Trailing spaces leave an empty token at the end, which is skipped.
    if (j > i) out.push_back(parseFloat(std::string_view(s).substr(i, j - i)));
    i = j;
  }
  if (out.size() != count)
    throw ValueError(fmt::format("expected {} numbers, got '{}'", count, text));
  return out;
}

// Splits "[a, b, c]" at top-level commas.
std::vector<std::string_view> splitArray(std::string_view text) {
  // The length test comes first: it protects front() and back() on empty text, and the size() - 2
  // below from wrapping.
  if (text.size() < 2 || text.front() != '[' || text.back() != ']')
    throw ValueError(fmt::format("expected an array like [a, b], got '{}'", text));
  text = text.substr(1, text.size() - 2);
  // The items are views into the caller's text and must not outlive it.
  std::vector<std::string_view> items;
  int depth = 0;
  size_t start = 0;
  // Runs one past the last character, so the end of the text closes the last item as a comma
  // would.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || (text[i] == ',' && depth == 0)) {
      std::string_view item = text.substr(start, i - start);
      while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
      while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
      // Only an empty last item is dropped: "[]" gives no items and "[a,]" gives one, but "[a,,b]"
      // gives three with an empty one in the middle.
      if (!item.empty() || i < text.size()) items.push_back(item);
      start = i + 1;
    } else if (text[i] == '[' || text[i] == '(') {
      // Commas inside nested brackets do not split, so "[(1, 2), (3, 4)]" gives two items.
      ++depth;
    } else if (text[i] == ']' || text[i] == ')') {
      --depth;
    }
  }
  return items;
}

}  // namespace

Value parseValue(std::string_view text, const TypeDesc& type, const ReferenceResolver& resolve) {
  using K = TypeDesc::Kind;
  switch (type.kind) {
    case K::Bool:
      if (text == "true" || text == "1") return true;
      if (text == "false" || text == "0") return false;
      throw ValueError(fmt::format("expected true or false, got '{}'", text));
    case K::Int: {
      int i = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
      if (ec != std::errc() || end != text.data() + text.size())
        throw ValueError(fmt::format("expected an integer, got '{}'", text));
      return i;
    }
    case K::Float:
      return parseFloat(text);
    case K::String:
    case K::Template:
      return std::string(text);
    case K::Enum: {
      // Names are tried before numbers. With the names Low and High, both "High" and "1" give 1,
      // while "2" and "-1" throw.
      for (size_t i = 0; i < type.enumNames->size(); ++i)
        if ((*type.enumNames)[i] == text) return static_cast<int>(i);
      int i = -1;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), i);
      if (ec == std::errc() && end == text.data() + text.size() && i >= 0 &&
          i < static_cast<int>(type.enumNames->size()))
        return i;
      throw ValueError(fmt::format("expected {}, got '{}'", type.name(), text));
    }
    case K::Vec2: {
      auto f = parseFloats(text, 2);
      return glm::vec2(f[0], f[1]);
    }
    case K::Vec3: {
      auto f = parseFloats(text, 3);
      return glm::vec3(f[0], f[1], f[2]);
    }
    case K::Vec4: {
      auto f = parseFloats(text, 4);
      return glm::vec4(f[0], f[1], f[2], f[3]);
    }
    case K::Quat: {
      auto f = parseFloats(text, 4);
      return glm::quat(f[0], f[1], f[2], f[3]);
    }
    case K::Color: {
      auto f = parseFloats(text, 4);
      return Color{f[0], f[1], f[2], f[3]};
    }
    case K::ObjectRef:
    case K::ComponentRef:
      // The counterpart of how formatValue prints an empty reference; the resolver is not asked.
      if (text == "none") return Value();
      return resolve(text);
    case K::Array: {
      Array out;
      // An item that fails to parse throws out of the whole array, so no partial result is
      // returned.
      for (std::string_view item : splitArray(text))
        out.push_back(parseValue(item, *type.element, resolve));
      return out;
    }
    case K::Record:
    case K::EventList:
    case K::None:
      break;
  }
  throw ValueError(fmt::format("a {} cannot be set from text", type.name()));
}

}  // namespace eng
