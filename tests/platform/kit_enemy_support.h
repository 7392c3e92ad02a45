#pragma once
// Shared pieces of the enemy tests: a world with a floor, walls, the player standing still and
// soldiers built like the Soldier template (character body, hit zones, agent, AI, gun).
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "kit_test_support.h"
#include "platform/kit/common/layers.h"
#include "platform/kit/enemies/enemy_ai.h"
#include "platform/kit/enemies/enemy_attack.h"
#include "platform/kit/navigation/nav_agent.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/weapons/hit_zone.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_body.h"
#include "platform/physics/sphere_collider.h"

namespace kit_enemy_test {

struct EnemyWorldTest : kit_test::KitTest {
  void SetUp() override {
    KitTest::SetUp();
    floor(40);
  }

  // The player's feet at `feet`; he does not move by himself.
  kit::FirstPersonPlayer* makePlayer(glm::vec3 feet) {
    eng::World::Construction hold(world);
    eng::GameObject* root = playerBody(feet);
    return root->addComponent<kit::FirstPersonPlayer>();
  }

  // A soldier with its feet at `feet`, facing `yawDegrees` from +Z towards +X.
  kit::EnemyAI* makeSoldier(const char* name, glm::vec3 feet, float yawDegrees = 0) {
    eng::World::Construction hold(world);
    eng::GameObject* root = world.createObject(name);
    root->setLayer(kit::layers::Enemy);
    root->transform().localPosition = feet;
    root->transform().localRotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    auto* body = root->addComponent<eng::CharacterBody>();
    body->radius = 0.25f;
    body->height = 1.5f;
    body->center = {0, 0.75f, 0};
    zone(root, "head", {0, 1.65f, 0})->addComponent<eng::SphereCollider>()->radius = 0.15f;
    zone(root, "chest", {0, 1.1f, 0})->addComponent<eng::BoxCollider>()->size = glm::vec3(0.6f);
    root->addComponent<kit::NavAgent>();
    auto* attack = root->addComponent<kit::EnemyAttack>();
    attack->hitChance = 1;
    auto* ai = root->addComponent<kit::EnemyAI>();
    ai->standWatch = false;
    return ai;
  }

  eng::GameObject* zone(eng::GameObject* root, const char* name, glm::vec3 at) {
    eng::GameObject* o = world.createObject(name, root);
    o->setLayer(kit::layers::EnemyHitZone);
    o->transform().localPosition = at;
    o->addComponent<kit::HitZone>()->zone = name;
    return o;
  }

  // Frames until `done` holds or `seconds` pass; whether it held.
  template <typename Done>
  bool runUntil(float seconds, Done done) {
    for (long i = 0; i < std::lround(seconds / frameTime); ++i) {
      world.step(frameTime);
      if (done()) return true;
    }
    return false;
  }

  static glm::vec3 feet(const eng::Component* c) { return c->transform().position(); }
  static float flatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
  }
};

}  // namespace kit_enemy_test
