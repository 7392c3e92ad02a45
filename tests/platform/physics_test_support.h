#pragma once
// Shared pieces of the physics tests: a world with helpers that build boxes and bodies, and
// physics steps of 0.02 s.
#include <glm/glm.hpp>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "runtime_test_support.h"

namespace physics_test {

struct PhysicsTest : runtime_test::WorldTest {
  PhysicsTest() : WorldTest(eng::Time::kPhysicsStep) {}  // frames of one physics step each
  // A static box (level geometry), or a trigger volume.
  eng::GameObject* box(const char* name, glm::vec3 center, glm::vec3 size, bool trigger = false) {
    eng::GameObject* o = world.createObject(name);
    o->transform().localPosition = center;
    auto* collider = o->addComponent<eng::BoxCollider>();
    collider->size = size;
    collider->isTrigger = trigger;
    return o;
  }
  // A box with a Rigidbody, dynamic or kinematic.
  eng::GameObject* body(const char* name, glm::vec3 center, glm::vec3 size, bool kinematic = false,
                        float mass = 1) {
    eng::World::Construction hold(world);
    eng::GameObject* o = box(name, center, size);
    auto* rb = o->addComponent<eng::Rigidbody>();
    rb->isKinematic = kinematic;
    rb->mass = mass;
    return o;
  }
  static glm::vec3 position(const eng::GameObject* o) { return o->transform().position(); }
};

}  // namespace physics_test
