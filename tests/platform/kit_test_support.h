#pragma once
// Shared pieces of the kit tests: a world in which the kit's hooks and touch presses start and end
// empty, level geometry built from boxes, and frames to run.
#include <glm/glm.hpp>
#include <string>

#include "platform/kit/common/hooks.h"
#include "platform/kit/common/layers.h"
#include "platform/kit/player/touch_input.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_body.h"
#include "runtime_test_support.h"

namespace kit_test {

constexpr float kFrame = 1.0f / 60.0f;

struct KitTest : runtime_test::WorldTest {
  float frameTime = kFrame;  // what run() steps the world by

  void SetUp() override {
    WorldTest::SetUp();
    clearKitState();
  }
  void TearDown() override { clearKitState(); }

  // A box collider centred at `center`, on `layer`, under `parent` (a root without one).
  eng::GameObject* box(const std::string& name, glm::vec3 center, glm::vec3 size,
                       int layer = kit::layers::Default, eng::GameObject* parent = nullptr) {
    eng::GameObject* o = world.createObject(name, parent);
    o->setLayer(layer);
    o->transform().localPosition = center;
    o->addComponent<eng::BoxCollider>()->size = size;
    return o;
  }
  // A floor `width` metres square whose top is at height 0.
  eng::GameObject* floor(float width) { return box("Floor", {0, -0.5f, 0}, {width, 1, width}); }

  // The player's root with its feet at `feet`: tagged "Player", on the player layer, with the
  // kit's standing body (0.4 m radius, 1.8 m tall).
  eng::GameObject* playerBody(glm::vec3 feet) {
    eng::GameObject* root = world.createObject("Player");
    root->setTag("Player");
    root->setLayer(kit::layers::Player);
    root->transform().localPosition = feet;
    auto* body = root->addComponent<eng::CharacterBody>();
    body->radius = 0.4f;
    body->height = 1.8f;
    body->center = {0, 0.9f, 0};
    return root;
  }

  // Frames of frameTime for `seconds`.
  void run(float seconds) { runtime_test::runFor(world, seconds, frameTime); }

 private:
  static void clearKitState() {
    kit::hooks() = {};
    kit::TouchInput::ReleaseAll();
  }
};

}  // namespace kit_test
