#pragma once
// What the bot commands share: the scene's player and the look controller it aims with, where a
// thing's middle is, turning the view the way a drag would, and running frames.
#include <glm/glm.hpp>
#include <string>

#include "app/console/session.h"

namespace eng {
class GameObject;
}
namespace kit {
class FirstPersonPlayer;
class LookController;
}  // namespace kit

namespace app {

// The scene's FirstPersonPlayer; a ConsoleError when there is none.
kit::FirstPersonPlayer& thePlayer(Session& s);
// The player's enabled look controller with a sensitivity above 0; a ConsoleError otherwise.
kit::LookController& aimingLook(Session& s);

// The middle of the object's collider when it has one, else its position.
glm::vec3 centreOf(const eng::GameObject& object);
std::string formatPosition(const glm::vec3& p);

// Sets the look controller's drag for this frame so that the camera points at `point` after the
// next step (within the pitch limit); returns the degrees the view was off before the turn.
float turnTowards(kit::LookController& look, const glm::vec3& point);

// Runs the fewest whole frames that cover the time, as `wait` does.
void runFor(Session& s, float seconds);

}  // namespace app
