#pragma once
// Reads a component's fields by their reflected names, for components the map knows only by
// name. Every look-up gives nothing when the class has no such field or it holds another type.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/value.h"

namespace eng {
class Component;
class GameObject;
}  // namespace eng

namespace level_map {

// True when the component's class or one of its bases is called `name`.
bool isClass(const eng::Component& component, std::string_view name);

std::optional<eng::Value> fieldValue(const eng::Component& component, std::string_view name);
// The field as its text ("KeyCard" for an enumerator), or "".
std::string fieldText(const eng::Component& component, std::string_view name);
std::optional<float> fieldNumber(const eng::Component& component, std::string_view name);
// The object a reference field names (a component reference names its object), or nullptr.
eng::GameObject* fieldObject(const eng::Component& component, std::string_view name);
// The objects of an array of references; empty when there is none.
std::vector<eng::GameObject*> fieldObjects(const eng::Component& component, std::string_view name);

}  // namespace level_map
