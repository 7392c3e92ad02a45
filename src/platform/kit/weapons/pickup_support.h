#pragma once
// What the weapon and ammunition pickups share: who may collect them and how they sound.
#include <glm/glm.hpp>
#include <string>

namespace eng {
class Collider;
}

namespace kit {

// Whether `other` belongs to the player (tagged "Player", or part of the FirstPersonPlayer).
bool isPlayer(const eng::Collider& other);

// Plays a pickup's clip at `position` (volume 0.75, fully positional, 1 to 500 m); nothing for
// an empty clip.
void playPickupClip(const std::string& clip, const glm::vec3& position);

}  // namespace kit
