#pragma once
// Resolves console targets against the world: an object, a component, a value held somewhere
// (a field, static member, array element or record field) that can be read and written back, or
// an event list.
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "app/console/address.h"
#include "platform/runtime/type_desc.h"
#include "platform/runtime/value.h"

namespace eng {
class World;
class GameObject;
class Component;
class EventList;
struct ClassInfo;
}  // namespace eng

namespace app {

struct Place {
  eng::TypeDesc type;
  eng::Value value;
  // Writes a new value to where this one came from (through the enclosing field for elements).
  std::function<void(const eng::Value&)> write;
};

struct Target {
  std::string text;  // the address as written, for messages
  std::variant<eng::GameObject*, eng::Component*, Place, eng::EventList*> node;

  eng::GameObject* object() const;  // the object, a component's object, or nullptr
  const Place* place() const;       // nullptr unless the target is a value
};

// Throws ConsoleError naming the step that could not be followed.
Target resolveTarget(eng::World& world, const Address& address);
Target resolveTarget(eng::World& world, std::string_view text);

// The object or component a target names, as a reference value for fields and arguments.
eng::Value referenceTo(const Target& target);

// A registered class by name; throws ConsoleError listing how to find the right name.
const eng::ClassInfo& classNamed(std::string_view name);

// Every instance of a class (or a subclass) in the loaded scenes, active or not, in the order
// @Type#N counts them.
std::vector<eng::Component*> instancesOf(eng::World& world, const eng::ClassInfo& type);

}  // namespace app
