/*
 * Finds a field by name through the component's class information, then narrows its value to the
 * type the caller wants. Numbers and object references build on fieldValue(), while fieldText()
 * looks the field up itself because formatting also needs the field's type. Lack of a field and a
 * mismatched type look the same to callers.
 */
#include "platform/level_map/reflected_fields.h"

#include "platform/runtime/component.h"
#include "platform/runtime/value_text.h"

namespace level_map {

namespace {

eng::GameObject* objectIn(const eng::Value& value) {
  if (value.is<eng::Ref<eng::GameObject>>()) return value.as<eng::Ref<eng::GameObject>>().get();
  // An empty component reference is tested first, since it has no object to return.
  if (value.is<eng::Ref<eng::Component>>())
    if (eng::Component* c = value.as<eng::Ref<eng::Component>>().get()) return &c->gameObject();
  return nullptr;
}

}  // namespace

bool isClass(const eng::Component& component, std::string_view name) {
  for (const eng::ClassInfo* info = &component.classInfo(); info; info = info->base)
    if (info->name == name) return true;
  return false;
}

std::optional<eng::Value> fieldValue(const eng::Component& component, std::string_view name) {
  const eng::FieldInfo* field = component.classInfo().findField(name);
  // A field without a getter counts as missing.
  if (!field || !field->get) return std::nullopt;
  return field->get(&component);
}

std::string fieldText(const eng::Component& component, std::string_view name) {
  const eng::FieldInfo* field = component.classInfo().findField(name);
  if (!field || !field->get) return "";
  return eng::formatValue(field->get(&component), &field->type);
}

std::optional<float> fieldNumber(const eng::Component& component, std::string_view name) {
  const std::optional<eng::Value> value = fieldValue(component, name);
  if (value && value->is<float>()) return value->as<float>();
  // Only float and int are converted; other types give nothing.
  if (value && value->is<int>()) return static_cast<float>(value->as<int>());
  return std::nullopt;
}

eng::GameObject* fieldObject(const eng::Component& component, std::string_view name) {
  const std::optional<eng::Value> value = fieldValue(component, name);
  return value ? objectIn(*value) : nullptr;
}

std::vector<eng::GameObject*> fieldObjects(const eng::Component& component, std::string_view name) {
  std::vector<eng::GameObject*> objects;
  const std::optional<eng::Value> value = fieldValue(component, name);
  if (!value || !value->is<eng::Array>()) return objects;
  // Elements that name no object are dropped, so positions may differ from the array's.
  for (const eng::Value& element : value->as<eng::Array>())
    if (eng::GameObject* object = objectIn(element)) objects.push_back(object);
  return objects;
}

}  // namespace level_map
