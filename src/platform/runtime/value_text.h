#pragma once
// Values as text: the one plain form the console prints and reads back
// (true/false, 42, 0.5, text, /Path/To/Object, none, [a, b, c]).
#include <functional>
#include <string>
#include <string_view>

#include "platform/runtime/type_desc.h"
#include "platform/runtime/value.h"

namespace eng {

// Prints a value; enums print their name when `type` is given.
std::string formatValue(const Value& value, const TypeDesc* type = nullptr);
// Floats in their shortest round-trip form: 3, 0.5, 99.9.
std::string formatFloat(float f);
// For error messages: the value with its kind ("int 3", "string \"x\"").
std::string describeValue(const Value& value);

// Resolves an object path, optionally with ":Type", for reference values.
using ReferenceResolver = std::function<Value(std::string_view text)>;
// Parses `text` as a value of `type`; throws ValueError saying what was expected.
Value parseValue(std::string_view text, const TypeDesc& type, const ReferenceResolver& resolve);

}  // namespace eng
