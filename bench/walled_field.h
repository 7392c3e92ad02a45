#pragma once
// The ground both crowd benchmarks fight on: an 80 m square walled field, and a player who walks
// a circle round its middle, one step a frame.
#include <cmath>

#include "platform/kit/common/layers.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_body.h"
#include "platform/runtime/world.h"

namespace bench {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kHalfSide = 40;      // metres
constexpr float kPlayerCircle = 18;  // metres: the player walks round this circle
constexpr float kPlayerSpeed = 4;    // metres per second

inline void addBox(eng::World& world, glm::vec3 center, glm::vec3 size) {
  eng::GameObject* o = world.createObject("Box");
  o->transform().localPosition = center;
  o->addComponent<eng::BoxCollider>()->size = size;
}

// The floor and its four walls.
inline void addWalledFloor(eng::World& world) {
  addBox(world, {0, -0.5f, 0}, {2 * kHalfSide, 1, 2 * kHalfSide});
  for (int side = 0; side < 4; ++side) {
    const bool alongX = side < 2;
    const float at = (side % 2 == 0 ? -1 : 1) * kHalfSide;
    addBox(world, alongX ? glm::vec3(0, 1.5f, at) : glm::vec3(at, 1.5f, 0),
           alongX ? glm::vec3(2 * kHalfSide, 3, 0.5f) : glm::vec3(0.5f, 3, 2 * kHalfSide));
  }
}

// The player, on his circle.
inline kit::FirstPersonPlayer* addCirclingPlayer(eng::World& world) {
  eng::GameObject* player = world.createObject("Player");
  player->setTag("Player");
  player->setLayer(kit::layers::Player);
  player->transform().localPosition = {kPlayerCircle, 0, 0};
  auto* body = player->addComponent<eng::CharacterBody>();
  body->radius = 0.4f;
  body->height = 1.8f;
  body->center = {0, 0.9f, 0};
  return player->addComponent<kit::FirstPersonPlayer>();
}

// The player's place after `walked` seconds on his circle.
inline glm::vec3 circlePosition(double walked) {
  const float angle = static_cast<float>(walked) * kPlayerSpeed / kPlayerCircle;
  return {std::cos(angle) * kPlayerCircle, 0, std::sin(angle) * kPlayerCircle};
}

}  // namespace bench
