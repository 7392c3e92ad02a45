/*
 * Runs the console's `use`: it finds the control in the world, takes the Button on the object the
 * control refers to and invokes that button's Click through invokeOperation. Each missing link on
 * the way ends the command with a ConsoleError that names it.
 */
#include "app/console/use_command.h"

#include <fmt/format.h>

#include "app/console/console_error.h"
#include "devices/player_interact_control.h"
#include "platform/runtime/world.h"
#include "platform/ui/button.h"

namespace app {

namespace {

constexpr std::string_view kUseUsage = "use";

// A click on the button that PlayerInteractControl shows; the button itself ignores it while
// hidden, and logs why.
Output use(Session& s, Args) {
  auto* control = s.world.findObjectOfType<PlayerInteractControl>(true);
  if (!control)
    throw ConsoleError(
        "there is no PlayerInteractControl in the loaded scene, so no use button; load a scene "
        "that includes devices/PlayerInteraction.json");
  // The reference may be empty, so the object and its Button are tested together; the error prints
  // none for an absent object.
  eng::GameObject* object = control->ActivateButton.get();
  auto* button = object ? object->getComponent<eng::Button>() : nullptr;
  if (!button)
    throw ConsoleError(fmt::format("the use button of {} ({}) has no Button to press",
                                   control->gameObject().path(),
                                   object ? object->path() : std::string("none")));
  // Looked up by member pointer rather than by a string, so renaming Click fails to build.
  const eng::MethodInfo* click =
      eng::Button::staticClass().findMethod(eng::MemberPointer(&eng::Button::Click));
  invokeOperation(s, *button, *click, {}, "use");
  return {};
}

constexpr Command kCommands[] = {
    {"use", "", kUseUsage,
     "presses the HUD's use button (nothing while it is hidden); the next physics step sees it", 0,
     0, use},
};

}  // namespace

std::span<const Command> useCommands() {
  return kCommands;
}

}  // namespace app
