// Bot commands: the player is moved, turned and controlled through the kit's touch input, look
// controller and walker, the way a person playing would.
#include "app/console/bot_commands.h"

#include <fmt/format.h>

#include <cmath>
#include <string>

#include "app/console/console_error.h"
#include "app/console/target.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/player/look_controller.h"
#include "platform/kit/player/player_input.h"
#include "platform/kit/player/touch_input.h"
#include "platform/physics/collider.h"
#include "platform/runtime/value_text.h"
#include "platform/runtime/world.h"

namespace app {

namespace {

constexpr std::string_view kTeleportUsage = "teleport TARGET|X Y Z";
constexpr std::string_view kLookAtUsage = "look-at TARGET";
constexpr std::string_view kPressUsage = "press BUTTON";
constexpr std::string_view kHoldUsage = "hold BUTTON SECONDS";
constexpr std::string_view kMoveUsage = "move X Y SECONDS";
constexpr std::string_view kWalkToUsage = "walk-to TARGET [SECONDS]";

constexpr NumberRange kStickRange{-1, 1, "a move stick axis"};

constexpr float kArrivalDistance = 0.5f;  // metres, measured across the ground
constexpr float kWalkTimeout = 30;        // seconds, when walk-to is given none
constexpr float kSlowDownDistance = 1;    // metres: closer than this the stick eases off

kit::FirstPersonPlayer& thePlayer(Session& s) {
  auto* player = s.world.findObjectOfType<kit::FirstPersonPlayer>();
  if (!player)
    throw ConsoleError(
        "there is no FirstPersonPlayer in the loaded scene; load a scene that includes "
        "kit/Player.json");
  return *player;
}

eng::GameObject& objectOf(Session& s, const Word& word) {
  const Target target = resolveTarget(s.world, word.text);
  eng::GameObject* object = target.object();
  if (!object)
    throw ConsoleError(
        fmt::format("'{}' is not an object, a component or a reference to one", target.text));
  return *object;
}

// The middle of the object's collider when it has one, else its position.
glm::vec3 centreOf(const eng::GameObject& object) {
  if (const auto* collider = object.getComponent<eng::Collider>())
    return object.transform().worldMatrix() * glm::vec4(collider->center, 1);
  return object.transform().position();
}

std::string formatPosition(const glm::vec3& p) {
  return fmt::format("{} {} {}", eng::formatFloat(p.x), eng::formatFloat(p.y),
                     eng::formatFloat(p.z));
}

// Runs the fewest whole frames that cover the time, as `wait` does.
void runFor(Session& s, float seconds) {
  const long frames = std::lround(std::ceil(seconds / s.options.frameTime - 1e-4));
  for (long i = 0; i < frames; ++i) s.world.step(s.options.frameTime);
}

std::string_view buttonArgument(const Word& word) {
  if (kit::TouchInput::isKitButton(word.text)) return word.text;
  std::string names;
  for (std::string_view name : kit::TouchInput::kButtons)
    names += (names.empty() ? "" : ", ") + std::string(name);
  throw ConsoleError(fmt::format("there is no button '{}'; the buttons are {}", word.text, names));
}

Output teleport(Session& s, Args args) {
  if (args.size() != 1 && args.size() != 3)
    throw ConsoleError(
        fmt::format("teleport takes a target or three coordinates (usage: {})", kTeleportUsage));
  glm::vec3 to(0.0f);
  if (args.size() == 3) {
    for (int i = 0; i < 3; ++i) to[i] = floatArgument(args[i], kCoordinateRange, kTeleportUsage);
  }
  kit::FirstPersonPlayer& player = thePlayer(s);
  if (args.size() == 1) to = objectOf(s, args[0]).transform().position();
  player.transform().setPosition(to);
  return {};
}

Output lookAt(Session& s, Args args) {
  kit::FirstPersonPlayer& player = thePlayer(s);
  auto* look = player.gameObject().getComponentInChildren<kit::LookController>(true);
  if (!look)
    throw ConsoleError(fmt::format("the player {} has no LookController on its camera to turn",
                                   player.gameObject().path()));
  look->transform().lookAt(centreOf(objectOf(s, args[0])));
  look->ResetLookRotation();
  return {};
}

Output press(Session&, Args args) {
  const std::string_view button = buttonArgument(args[0]);
  kit::TouchInput::Press(button);
  kit::TouchInput::Release(button);
  return {};
}

Output hold(Session& s, Args args) {
  const std::string_view button = buttonArgument(args[0]);
  const float seconds = floatArgument(args[1], kDurationRange, kHoldUsage);
  kit::TouchInput::Press(button);
  runFor(s, seconds);
  kit::TouchInput::Release(button);
  return {};
}

Output move(Session& s, Args args) {
  const glm::vec2 stick(floatArgument(args[0], kStickRange, kMoveUsage),
                        floatArgument(args[1], kStickRange, kMoveUsage));
  const float seconds = floatArgument(args[2], kDurationRange, kMoveUsage);
  kit::TouchInput::SetMoveStick(stick);
  runFor(s, seconds);
  kit::TouchInput::SetMoveStick(glm::vec2(0));
  return {};
}

// Steers with the move stick every frame, at walking pace (below the sprint threshold).
Output walkTo(Session& s, Args args) {
  const float timeout =
      args.size() > 1 ? floatArgument(args[1], kDurationRange, kWalkToUsage) : kWalkTimeout;
  kit::FirstPersonPlayer& player = thePlayer(s);
  const auto* input = player.gameObject().getComponentInChildren<kit::PlayerInput>(true);
  if (!input)
    throw ConsoleError(fmt::format("the player {} has no PlayerInput to take the move stick",
                                   player.gameObject().path()));
  const float walkStick = std::min(input->sprintStick, 1.0f) * 0.95f;
  const eng::Ref<eng::GameObject> target = &objectOf(s, args[0]);
  const eng::Ref<eng::GameObject> root = &player.gameObject();
  std::string result;
  for (float elapsed = 0;; elapsed += s.options.frameTime) {
    if (!root || !target) {
      kit::TouchInput::SetMoveStick(glm::vec2(0));
      throw ConsoleError(fmt::format("walk-to {}: {} was destroyed on the way", args[0].text,
                                     root ? "the target" : "the player"));
    }
    const eng::Transform& body = root->transform();
    glm::vec3 way = target->transform().position() - body.position();
    way.y = 0;
    const float distance = glm::length(way);
    if (distance <= kArrivalDistance) {
      result = "arrived";
      break;
    }
    if (elapsed >= timeout) {
      result = "timed out at " + formatPosition(body.position());
      break;
    }
    const glm::vec3 direction = way / distance;
    const float strength = std::min(walkStick, std::max(0.3f, distance / kSlowDownDistance));
    kit::TouchInput::SetMoveStick(
        glm::vec2(glm::dot(direction, body.right()), glm::dot(direction, body.forward())) *
        strength);
    s.world.step(s.options.frameTime);
  }
  kit::TouchInput::SetMoveStick(glm::vec2(0));
  return result;
}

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
     "walks the player to TARGET with the move stick, steering every frame; prints `arrived` "
     "within 0.5 m (across the ground) or `timed out at X Y Z` after SECONDS (default 30)",
     1, 2, walkTo},
};

}  // namespace

std::span<const Command> botCommands() {
  return kCommands;
}

}  // namespace app
