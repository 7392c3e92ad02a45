#pragma once
// Reading the engine's small value types (vectors, rotations, colours) from JSON, shared by
// object entries and component fields. Each reader returns an empty string on success, else
// what was wrong with the value.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/runtime/value.h"
#include "platform/scene/json.h"

namespace eng::scene {

// For messages: "string \"abc\"", "number 2.5", "boolean true", "null", "array of 2 items",
// "object".
std::string describe(const json::Value& value);

// Exactly `count` numbers: [x, y, z].
std::string readFloats(const json::Value& value, int count, float* out);
// Euler angles in degrees [x, y, z], or a quaternion [w, x, y, z] (normalised).
std::string readRotation(const json::Value& value, glm::quat& out);
// [r, g, b] or [r, g, b, a] with components in 0..1, or "#RRGGBB" / "#RRGGBBAA".
std::string readColor(const json::Value& value, Color& out);

}  // namespace eng::scene
