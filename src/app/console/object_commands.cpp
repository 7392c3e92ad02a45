// Objects and UI: active, activate, deactivate, text, click, tree, find.
#include <fmt/format.h>

#include "app/console/command.h"
#include "app/console/console_error.h"
#include "app/console/target.h"
#include "platform/runtime/component.h"
#include "platform/runtime/value_text.h"

namespace app {

namespace {

using eng::Component;
using eng::GameObject;

// The engine's UI components, reached by their reflected names so the console needs no UI headers.
constexpr std::string_view kLabelClass = "Text";
// Field and method names are looked up at run time, so a rename in the UI classes shows up as a
// console error and not as a build failure.
constexpr std::string_view kLabelText = "text";
constexpr std::string_view kButtonClass = "Button";
constexpr std::string_view kButtonClick = "Click";

// Throws instead of returning null, so the commands below can use the result unchecked.
GameObject& objectOf(const Target& target) {
  GameObject* object = target.object();
  if (!object)
    throw ConsoleError(
        fmt::format("'{}' is not an object, a component or a reference to one", target.text));
  return *object;
}

// The registry may lack the class altogether; this error then blames the program and not the
// target the user typed.
const eng::ClassInfo& uiClass(std::string_view name) {
  const eng::ClassInfo* type = eng::Registry::instance().find(name);
  if (!type)
    throw ConsoleError(
        fmt::format("there is no {} class: the engine's UI components are not "
                    "part of this program",
                    name));
  return *type;
}

// The component of `type` a target means: the target itself, or the one on its object.
Component* componentOf(const Target& target, const eng::ClassInfo& type) {
  // A component named directly wins when it is of this type or derived from it, which matters if
  // its object carries several. A component of another type falls through to its object.
  if (auto* c = std::get_if<Component*>(&target.node); c && (*c)->classInfo().isA(type)) return *c;
  return objectOf(target).getComponent(type);
}

// Tests the whole hierarchy, whereas `tree` marks an object by its own flag. A child under an
// inactive parent can thus print false here and carry no mark there.
Output active(Session& s, Args args) {
  return objectOf(resolveTarget(s.world, args[0].text)).activeInHierarchy() ? "true" : "false";
}

Output activate(Session& s, Args args) {
  objectOf(resolveTarget(s.world, args[0].text)).setActive(true);
  return {};
}

Output deactivate(Session& s, Args args) {
  objectOf(resolveTarget(s.world, args[0].text)).setActive(false);
  return {};
}

// The label on the object, or the only one below it (a button's caption is often a child).
Output text(Session& s, Args args) {
  const Target target = resolveTarget(s.world, args[0].text);
  const eng::ClassInfo& type = uiClass(kLabelClass);
  Component* label = componentOf(target, type);
  if (!label) {
    // Searched only when the object itself has no label, so its own label takes precedence over
    // those below.
    std::vector<Component*> below;
    objectOf(target).getComponentsInChildren(type, true, below);
    if (below.empty())
      throw ConsoleError(fmt::format("{} has no {} component, nor has any object below it",
                                     objectOf(target).path(), kLabelClass));
    // Several candidates are an error listing their paths, because picking one silently could read
    // the wrong caption.
    if (below.size() > 1) {
      std::string paths;
      for (Component* c : below) paths += (paths.empty() ? "" : ", ") + c->gameObject().path();
      throw ConsoleError(
          fmt::format("{} has no {} component, and {} objects below it have one "
                      "({}); name one of them",
                      objectOf(target).path(), kLabelClass, below.size(), paths));
    }
    label = below[0];
  }
  const eng::FieldInfo* field = type.findField(kLabelText);
  if (!field)
    throw ConsoleError(fmt::format("the {} class has no field '{}'", kLabelClass, kLabelText));
  return eng::formatValue(field->get(label), &field->type);
}

// Clicks as a player would: the button itself ignores a click when it is not interactable, not
// active, or UI input is off, and logs why.
Output click(Session& s, Args args) {
  const Target target = resolveTarget(s.world, args[0].text);
  const eng::ClassInfo& type = uiClass(kButtonClass);
  Component* button = componentOf(target, type);
  if (!button)
    throw ConsoleError(
        fmt::format("{} has no {} component", objectOf(target).path(), kButtonClass));
  // Looked up after the button is found, so a wrong target is reported before a missing operation.
  const eng::MethodInfo* press = type.findMethod(kButtonClick);
  if (!press)
    throw ConsoleError(
        fmt::format("the {} class has no operation '{}'", kButtonClass, kButtonClick));
  invokeOperation(s, *button, *press, {}, fmt::format("click {}", args[0].text));
  return {};
}

// Appends the object and then its children, depth first, to one shared string. The line break goes
// before each entry except the first, so the result has no trailing newline.
void listTree(const GameObject& object, int depth, std::string& out) {
  // An object awaiting destruction is left out together with everything below it.
  if (object.destroyPending()) return;
  if (!out.empty()) out += '\n';
  // Two spaces for each level: a grandchild at depth 2 is indented by four.
  out += std::string(2 * depth, ' ') + object.name();
  std::string components;
  for (const auto& c : object.components())
    components += (components.empty() ? "" : ", ") + c->classInfo().name;
  if (!components.empty()) out += " [" + components + "]";
  if (!object.activeSelf()) out += " (inactive)";
  for (const GameObject* child : object.transform().children()) listTree(*child, depth + 1, out);
}

Output tree(Session& s, Args args) {
  std::string out;
  if (!args.empty()) {
    listTree(objectOf(resolveTarget(s.world, args[0].text)), 0, out);
  } else {
    // Every root starts again at depth 0; the kept roots follow the scene's in the same list.
    for (const GameObject* root : s.world.sceneRoots()) listTree(*root, 0, out);
    for (const GameObject* root : s.world.keptRoots()) listTree(*root, 0, out);
  }
  // With nothing listed, the command gives no output at all instead of an empty string.
  if (out.empty()) return {};
  return out;
}

// Adds one path for each component instance, so an object with two of the type appears twice. No
// instances gives "[]".
Output find(Session& s, Args args) {
  std::string paths;
  for (const Component* c : instancesOf(s.world, classNamed(args[0].text)))
    paths += (paths.empty() ? "" : ", ") + c->gameObject().path();
  return "[" + paths + "]";
}

// The two numbers bound the argument count. Handlers with a minimum of 1 read args[0] without
// checking; `tree` has a minimum of 0 and tests for empty first.
constexpr Command kCommands[] = {
    {"active", "", "active TARGET", "prints whether the object is active in the hierarchy", 1, 1,
     active},
    {"activate", "", "activate TARGET", "activates the object (a component's: its object)", 1, 1,
     activate},
    {"deactivate", "", "deactivate TARGET", "deactivates the object", 1, 1, deactivate},
    {"text", "", "text TARGET", "prints the text of the label on the object (or the one below it)",
     1, 1, text},
    {"click", "", "click TARGET",
     "clicks the button on the object; one that is not interactable ignores it", 1, 1, click},
    {"tree", "", "tree [TARGET]",
     "lists the objects (below TARGET), indented, with their components", 0, 1, tree},
    {"find", "", "find TYPE",
     "prints the paths of every object with a TYPE component, in @TYPE#N order", 1, 1, find},
};

}  // namespace

std::span<const Command> objectCommands() {
  return kCommands;
}

}  // namespace app
