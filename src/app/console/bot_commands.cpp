// Bot commands: the player is moved, turned and controlled through the kit's touch input, look
// controller and walker, the way a person playing would.
#include "app/console/bot_commands.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "app/console/bot_controls.h"
#include "app/console/bot_walk.h"
#include "app/console/console_error.h"
#include "app/console/target.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/player/look_controller.h"
#include "platform/kit/player/player_input.h"
#include "platform/kit/player/touch_input.h"
#include "platform/runtime/value_text.h"
#include "platform/runtime/world.h"

namespace app {

namespace {

// The usage texts go into the command table and, for commands that take numbers, into the argument
// errors as well, so both show the same wording.
constexpr std::string_view kTeleportUsage = "teleport TARGET|X Y Z";
constexpr std::string_view kLookAtUsage = "look-at TARGET";
constexpr std::string_view kPressUsage = "press BUTTON";
constexpr std::string_view kHoldUsage = "hold BUTTON SECONDS";
constexpr std::string_view kMoveUsage = "move X Y SECONDS";
constexpr std::string_view kWalkToUsage = "walk-to TARGET [SECONDS]";

constexpr NumberRange kStickRange{-1, 1, "a move stick axis"};

constexpr float kArrivalDistance = 0.5f;  // metres, measured across the ground
constexpr float kWalkTimeout = 30;        // seconds, when walk-to is given none
constexpr float kReplanDistance = 1;  // metres a target may move before the way is planned again

// The reference is good at the time of the call but does not keep the object alive. Code that
// steps the world afterwards has to hold it through a Ref, as walkTo does.
eng::GameObject& objectOf(Session& s, const Word& word) {
  const Target target = resolveTarget(s.world, word.text);
  eng::GameObject* object = target.object();
  if (!object)
    throw ConsoleError(
        fmt::format("'{}' is not an object, a component or a reference to one", target.text));
  return *object;
}

std::string_view buttonArgument(const Word& word) {
  if (kit::TouchInput::isKitButton(word.text)) return word.text;
  std::string names;
  for (std::string_view name : kit::TouchInput::kButtons)
    names += (names.empty() ? "" : ", ") + std::string(name);
  throw ConsoleError(fmt::format("there is no button '{}'; the buttons are {}", word.text, names));
}

Output teleport(Session& s, Args args) {
  // The table can only bound the count between one and three, so two arguments have to be refused
  // here.
  if (args.size() != 1 && args.size() != 3)
    throw ConsoleError(
        fmt::format("teleport takes a target or three coordinates (usage: {})", kTeleportUsage));
  glm::vec3 to(0.0f);
  if (args.size() == 3) {
    for (int i = 0; i < 3; ++i) to[i] = floatArgument(args[i], kCoordinateRange, kTeleportUsage);
  }
  kit::FirstPersonPlayer& player = thePlayer(s);
  if (args.size() == 1) to = objectOf(s, args[0]).transform().position();
  // The move comes last, after each argument has been read or resolved, so a bad third coordinate
  // leaves the player where it was.
  player.transform().setPosition(to);
  return {};
}

Output lookAt(Session& s, Args args) {
  kit::FirstPersonPlayer& player = thePlayer(s);
  auto* look = player.gameObject().getComponentInChildren<kit::LookController>(true);
  if (!look)
    throw ConsoleError(fmt::format("the player {} has no LookController on its camera to turn",
                                   player.gameObject().path()));
  // The view is turned directly through the transform, so no frame has to run, unlike turnTowards,
  // which leaves a drag for the next step. The reset is called once the new rotation is in place.
  look->transform().lookAt(centreOf(objectOf(s, args[0])));
  look->ResetLookRotation();
  return {};
}

Output press(Session&, Args args) {
  const std::string_view button = buttonArgument(args[0]);
  // No frame runs between press and release, so the tap takes no simulated time and it is the next
  // step that gets to see it.
  kit::TouchInput::Press(button);
  kit::TouchInput::Release(button);
  return {};
}

Output hold(Session& s, Args args) {
  const std::string_view button = buttonArgument(args[0]);
  const float seconds = floatArgument(args[1], kDurationRange, kHoldUsage);
  // Both arguments are checked before the button goes down, so a bad duration leaves nothing
  // pressed.
  kit::TouchInput::Press(button);
  runFor(s, seconds);
  kit::TouchInput::Release(button);
  return {};
}

Output move(Session& s, Args args) {
  // Each axis is bounded separately, so 1 1 is accepted here although its length is about 1.41.
  const glm::vec2 stick(floatArgument(args[0], kStickRange, kMoveUsage),
                        floatArgument(args[1], kStickRange, kMoveUsage));
  const float seconds = floatArgument(args[2], kDurationRange, kMoveUsage);
  // The stick keeps its value from frame to frame: one call covers the whole duration, and the
  // zero set afterwards is what ends the push.
  kit::TouchInput::SetMoveStick(stick);
  runFor(s, seconds);
  kit::TouchInput::SetMoveStick(glm::vec2(0));
  return {};
}

// Walks round walls along the navigation grid's way, steering every frame at walking pace (below
// the sprint threshold).
Output walkTo(Session& s, Args args) {
  const float timeout =
      args.size() > 1 ? floatArgument(args[1], kDurationRange, kWalkToUsage) : kWalkTimeout;
  kit::FirstPersonPlayer& player = thePlayer(s);
  const auto* input = player.gameObject().getComponentInChildren<kit::PlayerInput>(true);
  if (!input)
    throw ConsoleError(fmt::format("the player {} has no PlayerInput to take the move stick",
                                   player.gameObject().path()));
  // Both objects are held through Ref because the frames stepped below can destroy either of them;
  // the loop tests the two before it uses them.
  const eng::Ref<eng::GameObject> target = &objectOf(s, args[0]);
  const eng::Ref<eng::GameObject> root = &player.gameObject();
  // The stick stays 5% below the sprint threshold and at most 0.95: a sprintStick of 0.8 gives
  // 0.76, and one of 1.5 gives 0.95.
  PathWalk walk(s, *root, std::min(input->sprintStick, 1.0f) * 0.95f);
  // Height is left out, so a target 3 m to the side, 4 m ahead and 10 m up is 5 m away, and one
  // straight overhead counts as reached.
  const auto left = [&] {
    glm::vec3 way = target->transform().position() - root->transform().position();
    return glm::length(glm::vec2(way.x, way.z));
  };
  // Tested before any planning, so a player who is already close enough succeeds even when
  // standing off the navigation grid.
  if (left() <= kArrivalDistance) return "arrived";
  // A failed plan can still hold a partial way. hasWay separates a player who is off the grid from
  // a target that cannot be reached. The stick has not been touched yet, so these throws need not
  // centre it.
  if (!walk.plan(target->transform().position())) {
    const std::string from = formatPosition(root->transform().position());
    if (!walk.hasWay())
      throw ConsoleError(fmt::format(
          "walk-to {}: no way there: the player's feet at {} are off the walkable ground of the "
          "navigation grid (teleport onto it first)",
          args[0].text, from));
    throw ConsoleError(fmt::format(
        "walk-to {}: no way there from {}; the nearest walkable ground the player can reach is "
        "at {}, {} m from it (walk-to a point there, or teleport)",
        args[0].text, from, formatPosition(walk.reachEnd()),
        eng::formatFloat(glm::distance(walk.reachEnd(), target->transform().position()))));
  }
  // The time is the sum of the frame times stepped, not real time, so the timeout allows the same
  // number of frames however fast the program runs.
  for (float elapsed = 0;; elapsed += s.options.frameTime) {
    // This has to come before left(), which reads the positions of both objects.
    if (!root || !target) {
      kit::TouchInput::SetMoveStick(glm::vec2(0));
      throw ConsoleError(fmt::format("walk-to {}: {} was destroyed on the way", args[0].text,
                                     root ? "the target" : "the player"));
    }
    const float distance = left();
    // Arrival is tested before the timeout, so a player who gets there on the last allowed frame
    // still succeeds.
    if (distance <= kArrivalDistance) break;
    if (elapsed >= timeout) {
      kit::TouchInput::SetMoveStick(glm::vec2(0));
      throw ConsoleError(fmt::format(
          "walk-to {} timed out after {} s at {}, {} m from it across the ground (give it more "
          "SECONDS: walk-to TARGET SECONDS)",
          args[0].text, eng::formatFloat(timeout), formatPosition(root->transform().position()),
          eng::formatFloat(distance)));
    }
    // This distance includes height, unlike left(). A target that drifts 0.8 m keeps the old way;
    // at 1.2 m a new one is planned and later moves are measured from there. The result is
    // ignored: if no way gets there any more, the walk goes on as near as it can until the
    // timeout.
    if (glm::length(walk.destination() - target->transform().position()) > kReplanDistance)
      walk.plan(target->transform().position());  // the target moved on
    walk.steer();
    s.world.step(s.options.frameTime);
  }
  // The two throws in the loop and this normal end each centre the stick, or the player would go
  // on walking after the command.
  kit::TouchInput::SetMoveStick(glm::vec2(0));
  return "arrived";
}

// The two numbers in each entry are the fewest and the most arguments. Handlers such as press,
// hold and move index `args` without a check of their own, so they rely on these bounds being
// applied before the call.
constexpr Command kCommands[] = {
    {"teleport", "", kTeleportUsage,
     "puts the player's feet at TARGET's position or at X Y Z (a fall does not count from there)",
     1, 3, teleport},
    {"look-at", "", kLookAtUsage,
     "turns the player and its camera to TARGET's centre (its collider's middle), pitch clamped", 1,
     1, lookAt},
    {"press", "", kPressUsage, "taps a touch button: the next physics step sees it pressed once", 1,
     1, press},
    {"hold", "", kHoldUsage, "holds a touch button down for SECONDS of frames, then lets go", 2, 2,
     hold},
    {"move", "", kMoveUsage,
     "holds the move stick at X (right) Y (forward), each -1..1, for SECONDS of frames", 3, 3,
     move},
    {"walk-to", "", kWalkToUsage,
     "walks the player to TARGET round walls with the move stick; prints `arrived` within 0.5 m "
     "(across the ground), fails when no way gets there or after SECONDS (default 30)",
     1, 2, walkTo},
};

}  // namespace

std::span<const Command> botCommands() {
  return kCommands;
}

}  // namespace app
