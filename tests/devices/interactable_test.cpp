// An interactable fires once: 0.2 s after the player walks into it, or on the next tick after the
// use button; either way its marker goes and its collider is off, so nothing finds it again.
#include "devices/interactable.h"

#include <gtest/gtest.h>

#include "../platform/runtime_test_support.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace devices_test {
namespace {

constexpr float kFrame = 0.01f;

class InteractableTest : public runtime_test::WorldTest {
 protected:
  InteractableTest() : WorldTest(kFrame) {}

  void SetUp() override {
    WorldTest::SetUp();
    eng::GameObject* object = world.createObject("UsePoint");
    object->setTag("Interactable");
    volume = object->addComponent<eng::BoxCollider>();
    volume->isTrigger = true;
    marker = world.createObject("Marker", object);
    interactable = object->addComponent<Interactable>();
    interactable->TriggerMesh = marker;
    interactable->ActionEvent.addListener([this] { ++fired; });
    // The player: a kinematic body moved by hand, 3 m away.
    player = world.createObject("Player");
    player->setTag("Player");
    player->transform().setPosition({0, 0, -3});
    player->addComponent<eng::BoxCollider>();
    player->addComponent<eng::Rigidbody>()->isKinematic = true;
    steps(1);
  }

  eng::BoxCollider* volume = nullptr;
  eng::GameObject* marker = nullptr;
  Interactable* interactable = nullptr;
  eng::GameObject* player = nullptr;
  int fired = 0;
};

TEST_F(InteractableTest, WalkingInFiresItAFifthOfASecondLaterAndOnlyOnce) {
  player->transform().setPosition({0, 0, 0});
  runFor(0.04f);  // the physics step that sees him in it
  EXPECT_FALSE(volume->enabled());
  EXPECT_FALSE(interactable->TriggerMesh);
  EXPECT_EQ(fired, 0);
  runFor(0.15f);
  EXPECT_EQ(fired, 0);
  runFor(0.05f);
  EXPECT_EQ(fired, 1);

  player->transform().setPosition({0, 0, -3});
  runFor(0.1f);
  player->transform().setPosition({0, 0, 0});
  runFor(0.5f);
  EXPECT_EQ(fired, 1);
}

TEST_F(InteractableTest, TheUseButtonFiresItOnTheNextTick) {
  interactable->TriggerInteractEvent();
  EXPECT_EQ(fired, 0);
  EXPECT_FALSE(volume->enabled());
  steps(1);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(interactable->TriggerMesh);
}

}  // namespace
}  // namespace devices_test
