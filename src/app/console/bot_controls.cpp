/*
 * Finds the player and its view for the bot commands and turns aims and durations into drags and
 * frames. The lookups run anew on each call and throw a ConsoleError rather than return null.
 * turnTowards only leaves a drag on the controller, so the view moves in a later world step.
 */
#include "app/console/bot_controls.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/console/console_error.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/player/look_controller.h"
#include "platform/physics/collider.h"
#include "platform/runtime/value_text.h"
#include "platform/runtime/world.h"

namespace app {

kit::FirstPersonPlayer& thePlayer(Session& s) {
  auto* player = s.world.findObjectOfType<kit::FirstPersonPlayer>();
  if (!player)
    throw ConsoleError(
        "there is no FirstPersonPlayer in the loaded scene; load a scene that includes "
        "kit/Player.json");
  return *player;
}

kit::LookController& aimingLook(Session& s) {
  kit::FirstPersonPlayer& player = thePlayer(s);
  auto* look = player.gameObject().getComponentInChildren<kit::LookController>();
  // A sensitivity of 0 is refused because turnTowards divides by it.
  if (!look || !look->isActiveAndEnabled() || look->sensitivity == 0)
    throw ConsoleError(
        fmt::format("the player {} has no enabled LookController with a sensitivity "
                    "above 0 to aim with",
                    player.gameObject().path()));
  return *look;
}

glm::vec3 centreOf(const eng::GameObject& object) {
  // The collider's centre is local to the object; the 1 in w makes the matrix apply the
  // translation too.
  if (const auto* collider = object.getComponent<eng::Collider>())
    return object.transform().worldMatrix() * glm::vec4(collider->center, 1);
  return object.transform().position();
}

std::string formatPosition(const glm::vec3& p) {
  return fmt::format("{} {} {}", eng::formatFloat(p.x), eng::formatFloat(p.y),
                     eng::formatFloat(p.z));
}

float turnTowards(kit::LookController& look, const glm::vec3& point) {
  const glm::vec3 way = point - look.transform().position();
  const float length = glm::length(way);
  // A point at the camera itself gives no direction, and the division below needs a length above
  // 0.
  if (length < 1e-4f) return 0;
  const float yaw = glm::degrees(std::atan2(way.x, way.z));
  const float pitch = glm::degrees(std::asin(std::clamp(-way.y / length, -1.0f, 1.0f)));
  // remainder takes the short way round: from yaw 170 to -170 the difference of -340 becomes 20.
  const glm::vec2 turn(std::remainder(yaw - look.yaw(), 360.0f), look.pitch() - pitch);
  look.lookDelta = turn / look.sensitivity;
  return glm::length(turn);
}

void runFor(Session& s, float seconds) {
  // The small subtraction absorbs rounding: 30.00001 frames run as 30, while 30.5 run as 31.
  const long frames = std::lround(std::ceil(seconds / s.options.frameTime - 1e-4));
  for (long i = 0; i < frames; ++i) s.world.step(s.options.frameTime);
}

}  // namespace app
