// Trigger enter/exit and contact events: who receives them, with which collider, and when.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "physics_test_support.h"
#include "platform/physics/character_body.h"
#include "platform/physics/collision_listener.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Records the physics events its object receives: "enter:<other object>", "exit:..",
// "contact:..", with the other collider and the height of the other object at the time.
class EventProbe : public eng::Component, public eng::CollisionListener {
  // The class is registered by the ENGINE_REGISTER line further down, which stands at global
  // scope; the anonymous namespace is closed before it and reopened after it.
  ENGINE_CLASS(EventProbe, eng::Component)
  std::vector<std::string> events;
  // Grows in step with events and otherHeights, so one index describes the same event in all
  // three. The pointers are for comparing only, as the collider may be destroyed later.
  std::vector<eng::Collider*> others;
  std::vector<float> otherHeights;
  // When set, the handler throws after it has recorded its event.
  bool throws = false;

 protected:
  // The throw comes last, so a probe that fails still shows that it was called.
  void record(const char* kind, eng::Collider& other) {
    events.push_back(std::string(kind) + ":" + other.gameObject().name());
    others.push_back(&other);
    otherHeights.push_back(other.gameObject().transform().position().y);
    if (throws) throw std::runtime_error("handler failed");
  }
  void onTriggerEnter(eng::Collider& other) override { record("enter", other); }
  void onTriggerExit(eng::Collider& other) override { record("exit", other); }
  void onContact(eng::Collider& other) override { record("contact", other); }
};

}  // namespace

ENGINE_REGISTER(EventProbe)

namespace {

// Members are initialised in order of declaration: the world of the base first, then the volume,
// then its probe. The volume must therefore stay above the probe that is added to it.
struct TriggerTest : physics_test::PhysicsTest {
  // A 2 m trigger cube around the origin.
  eng::GameObject* volume = box("Volume", {0, 0, 0}, {2, 2, 2}, true);
  EventProbe* volumeProbe = volume->addComponent<EventProbe>();
};

// ---- moving through a volume

enum class Mover { Dynamic, Kinematic, Character };

// The name becomes the end of the test's name, so it must be unique in its suite and hold only
// letters, digits and underscores.
struct PassCase {
  const char* name;
  Mover mover;
};

struct TriggerPassTest : TriggerTest, ::testing::WithParamInterface<PassCase> {};

// A 1 m mover comes down through the volume from 4 m up and leaves below it. Its centre is
// inside the overlap while above -1.5 m and below 1.5 m.
TEST_P(TriggerPassTest, EntersOnceAndExitsOnceOnBothObjects) {
  const Mover kind = GetParam().mover;
  eng::GameObject* mover = nullptr;
  eng::CharacterBody* character = nullptr;
  if (kind == Mover::Character) {
    // The hold lasts to the end of this branch, so position, radius and height are all set while
    // it stands, as body() does for the other movers.
    eng::World::Construction hold(world);
    mover = world.createObject("Mover");
    mover->transform().localPosition = {0, 4, 0};
    character = mover->addComponent<eng::CharacterBody>();
    character->radius = 0.5f;
    character->height = 1;
  } else {
    // Gravity stays on here: it is what carries the dynamic mover down, as the loop below moves
    // only the other two.
    mover = body("Mover", {0, 4, 0}, glm::vec3(1), kind == Mover::Kinematic);
  }
  auto* moverProbe = mover->addComponent<EventProbe>();

  // A mover driven by hand goes 0.1 m a step and needs about 80 steps from 4 m to -4 m. The limit
  // of 120 steps ends the loop if a mover gets stuck, and the checks below then fail.
  for (int i = 0; i < 120 && position(mover).y > -4; ++i) {
    // The move comes before the step, so the step already tests the new position.
    if (kind == Mover::Kinematic) mover->transform().localPosition.y -= 0.1f;
    if (kind == Mover::Character) character->Move({0, -0.1f, 0});
    steps(1);
  }

  EXPECT_THAT(volumeProbe->events, ElementsAre("enter:Mover", "exit:Mover"));
  EXPECT_THAT(moverProbe->events, ElementsAre("enter:Volume", "exit:Volume"));
  // An ASSERT, because the lines below index the vectors and a failed EXPECT above would not have
  // stopped the test.
  ASSERT_EQ(volumeProbe->others.size(), 2u);
  EXPECT_EQ(volumeProbe->others[0], mover->getComponent<eng::Collider>());
  EXPECT_EQ(moverProbe->others[0], volume->getComponent<eng::Collider>());
  // Within a step's travel (0.2 m for the falling body there) of where the shapes start and stop
  // overlapping.
  EXPECT_LE(volumeProbe->otherHeights[0], 1.5f + 1e-3f);
  // The volume reaches 1 m from the origin and the mover 0.5 m from its centre, which gives 1.5 m.
  // The hand-driven movers arrive at about 1.5 m and then 1.4 m, and rounding decides which step
  // reports, hence the small margin on the upper limit.
  EXPECT_GT(volumeProbe->otherHeights[0], 1.0f);
  EXPECT_LT(volumeProbe->otherHeights[1], -1.5f);
  EXPECT_GT(volumeProbe->otherHeights[1], -2.2f);
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerPassTest,
                         ::testing::Values(PassCase{"FallingBody", Mover::Dynamic},
                                           PassCase{"KinematicBody", Mover::Kinematic},
                                           PassCase{"CharacterBody", Mover::Character}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- switched on while overlapping

enum class SwitchedOn { MoverCollider, MoverObject, VolumeAroundSleepingBody };

struct SwitchCase {
  const char* name;
  SwitchedOn what;
};

struct TriggerSwitchTest : TriggerTest, ::testing::WithParamInterface<SwitchCase> {};

// The shapes overlap from the start, but one part is switched off. The test first proves that
// nothing is reported in that state, then switches the part on and allows a single step for the
// event.
TEST_P(TriggerSwitchTest, ReportsAnEnterAtTheNextStep) {
  const SwitchedOn what = GetParam().what;
  // The 1 m cube spans -1 m to 0 m in height, so it lies within the volume, which spans -1 m to 1
  // m.
  eng::GameObject* mover = body("Mover", {0, -0.5f, 0}, glm::vec3(1));
  mover->getComponent<eng::Rigidbody>()->useGravity = false;  // still: it falls asleep
  auto* collider = mover->getComponent<eng::Collider>();
  auto* moverProbe = mover->addComponent<EventProbe>();
  auto* volumeCollider = volume->getComponent<eng::Collider>();
  switch (what) {
    case SwitchedOn::MoverCollider:
      collider->setEnabled(false);
      break;
    case SwitchedOn::MoverObject:
      mover->setActive(false);
      break;
    case SwitchedOn::VolumeAroundSleepingBody:
      // Switched off before any step, so that the body falls asleep without having been reported.
      volumeCollider->setEnabled(false);
      steps(200);
      // Without this check the case could pass with a body that is still awake, which is not the
      // case it is meant to cover.
      ASSERT_TRUE(mover->getComponent<eng::Rigidbody>()->isSleeping());
      break;
  }
  steps(5);
  ASSERT_THAT(volumeProbe->events, IsEmpty());

  switch (what) {
    case SwitchedOn::MoverCollider:
      collider->setEnabled(true);
      break;
    case SwitchedOn::MoverObject:
      mover->setActive(true);
      break;
    case SwitchedOn::VolumeAroundSleepingBody:
      volumeCollider->setEnabled(true);
      break;
  }
  // One step only: an event that came a step late would fail here.
  steps(1);
  EXPECT_THAT(volumeProbe->events, ElementsAre("enter:Mover"));
  EXPECT_THAT(moverProbe->events, ElementsAre("enter:Volume"));
  steps(20);
  EXPECT_THAT(volumeProbe->events, ElementsAre("enter:Mover"));  // no repeats while inside
}

INSTANTIATE_TEST_SUITE_P(Switches, TriggerSwitchTest,
                         ::testing::Values(SwitchCase{"MoverCollider", SwitchedOn::MoverCollider},
                                           SwitchCase{"MoverObject", SwitchedOn::MoverObject},
                                           SwitchCase{"VolumeAroundSleepingBody",
                                                      SwitchedOn::VolumeAroundSleepingBody}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- leaving the world while inside

enum class Removal { DeactivateMover, DisableMoverCollider, DeactivateVolume, DestroyMover };

struct RemovalCase {
  const char* name;
  Removal removal;
};

struct TriggerRemovalTest : TriggerTest, ::testing::WithParamInterface<RemovalCase> {};

// Taking either side out of the world ends the overlap without an exit event. A handler therefore
// cannot count on one exit for each enter, and the same pair enters afresh when it is back.
TEST_P(TriggerRemovalTest, OwesNoExitAndEntersAgainWhenBack) {
  const Removal removal = GetParam().removal;
  // Kinematic, so gravity does not carry it out of the volume, and an exit could only come from
  // the removal.
  eng::GameObject* mover = body("Mover", {0, 0, 0}, glm::vec3(1), true);
  auto* moverProbe = mover->addComponent<EventProbe>();
  steps(1);
  ASSERT_THAT(volumeProbe->events, ElementsAre("enter:Mover"));
  switch (removal) {
    case Removal::DeactivateMover:
      mover->setActive(false);
      break;
    case Removal::DisableMoverCollider:
      mover->getComponent<eng::Collider>()->setEnabled(false);
      break;
    case Removal::DeactivateVolume:
      volume->setActive(false);
      break;
    case Removal::DestroyMover:
      world.destroy(mover);
      break;
  }
  steps(5);
  EXPECT_THAT(volumeProbe->events, ElementsAre("enter:Mover"));
  // The mover is destroyed in this case, so neither it nor its probe may be touched from here on.
  if (removal == Removal::DestroyMover) return;
  EXPECT_THAT(moverProbe->events, ElementsAre("enter:Volume"));

  // All three are switched on whatever the case. For the parts that were never off this asks for
  // the state they already have, and it must not add another enter.
  mover->setActive(true);
  mover->getComponent<eng::Collider>()->setEnabled(true);
  volume->setActive(true);
  steps(1);
  EXPECT_THAT(volumeProbe->events, ElementsAre("enter:Mover", "enter:Mover"));
}

INSTANTIATE_TEST_SUITE_P(
    Removals, TriggerRemovalTest,
    ::testing::Values(RemovalCase{"DeactivateMover", Removal::DeactivateMover},
                      RemovalCase{"DisableMoverCollider", Removal::DisableMoverCollider},
                      RemovalCase{"DeactivateVolume", Removal::DeactivateVolume},
                      RemovalCase{"DestroyMover", Removal::DestroyMover}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- resting inside, then moved

enum class Moved { Volume, KinematicBody, SleepingBody };

struct MovedCase {
  const char* name;
  Moved moved;
};

struct TriggerRestTest : TriggerTest, ::testing::WithParamInterface<MovedCase> {};

// A pair that stood still for a while is tested again as soon as either side moves, whichever:
// 4 cm apart, their broadphase bounds still meet (the pair stays in Bullet's cache) but they no
// longer overlap.
TEST_P(TriggerRestTest, ReportsTheExitAndTheEnterAtTheStepOfAMove) {
  const Moved moved = GetParam().moved;
  // In the Volume and SleepingBody cases the mover is dynamic. With gravity off it stays where it
  // is and can fall asleep during the 200 steps, which are 4 s.
  eng::GameObject* mover = body("Mover", {0, 0, 0}, glm::vec3(1), moved == Moved::KinematicBody);
  mover->getComponent<eng::Rigidbody>()->useGravity = false;
  steps(200);
  ASSERT_THAT(volumeProbe->events, ElementsAre("enter:Mover"));
  if (moved == Moved::SleepingBody) {
    ASSERT_TRUE(mover->getComponent<eng::Rigidbody>()->isSleeping());
  }
  eng::GameObject* shifted = moved == Moved::Volume ? volume : mover;
  // The half sizes add up to 1.5 m, so a shift of 1.54 m leaves the 4 cm gap. With the volume at
  // -1.54 m its near face is at -0.54 m and the mover's at -0.5 m.
  shifted->transform().localPosition.x = moved == Moved::Volume ? -1.54f : 1.54f;
  steps(1);
  EXPECT_THAT(volumeProbe->events, ElementsAre("enter:Mover", "exit:Mover"));
  // Further steps apart must stay silent; the full list compared at the end would show a repeated
  // exit.
  steps(20);
  shifted->transform().localPosition.x = 0;
  steps(1);
  EXPECT_THAT(volumeProbe->events, ElementsAre("enter:Mover", "exit:Mover", "enter:Mover"));
}

INSTANTIATE_TEST_SUITE_P(Moves, TriggerRestTest,
                         ::testing::Values(MovedCase{"Volume", Moved::Volume},
                                           MovedCase{"KinematicBody", Moved::KinematicBody},
                                           MovedCase{"SleepingBody", Moved::SleepingBody}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what a trigger sees

struct SeenCase {
  // The kinematic flag is read only when rigidbody is true.
  const char* name;
  bool rigidbody;
  bool kinematic;
  bool reported;
};

struct TriggerSeesTest : TriggerTest, ::testing::WithParamInterface<SeenCase> {};

// Pairs of static colliders never interact: level geometry inside a volume costs nothing.
TEST_P(TriggerSeesTest, MovingCollidersOnly) {
  const SeenCase c = GetParam();
  eng::GameObject* other = c.rigidbody ? body("Other", {0, 0, 0}, glm::vec3(1), c.kinematic)
                                       : box("Other", {0, 0, 0}, glm::vec3(1));
  // Without gravity the dynamic body stays in the middle of the volume, so the single event
  // counted below is the enter.
  if (c.rigidbody) other->getComponent<eng::Rigidbody>()->useGravity = false;
  steps(2);
  EXPECT_EQ(volumeProbe->events.size(), c.reported ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Others, TriggerSeesTest,
                         ::testing::Values(SeenCase{"StaticCollider", false, false, false},
                                           SeenCase{"KinematicBody", true, true, true},
                                           SeenCase{"DynamicBody", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A body with two colliders: the event names the one that went in.
TEST_F(TriggerTest, NamesTheColliderOfTheBodyThatEntered) {
  // This first collider spans about -3.25 m to -2.75 m in x, well clear of the volume, whose near
  // face is at -1 m.
  eng::GameObject* mover = body("Mover", {-3, 0, 0}, glm::vec3(0.5f), true);
  // Fetched while the object has only one box collider, so there is no doubt which one it is.
  auto* outside = mover->getComponent<eng::BoxCollider>();
  auto* inside = mover->addComponent<eng::BoxCollider>();
  inside->size = glm::vec3(0.5f);
  // The offset is relative to the object: -3 m plus 3 m puts this collider at the origin, inside
  // the volume.
  inside->center = {3, 0, 0};
  steps(1);
  ASSERT_THAT(volumeProbe->events, ElementsAre("enter:Mover"));
  EXPECT_EQ(volumeProbe->others[0], inside);
  EXPECT_NE(volumeProbe->others[0], outside);
}

TEST_F(TriggerTest, AFailingHandlerStopsOnlyItself) {
  // The volume now has three probes, and the one that throws was added between two that do not.
  // The last one shows that the exception does not end the delivery to the others.
  auto* failing = volume->addComponent<EventProbe>();
  failing->throws = true;
  auto* later = volume->addComponent<EventProbe>();
  // At 1.4 m the cube already reaches 0.1 m into the volume, so the first step reports it.
  eng::GameObject* mover = body("Mover", {0, 1.4f, 0}, glm::vec3(1));
  steps(1);
  EXPECT_THAT(later->events, ElementsAre("enter:Mover"));
  EXPECT_THAT(errors(),
              ElementsAre(HasSubstr("EventProbe.onTriggerEnter stopped: handler failed")));
  // Gravity is on, so a world that still steps must have lowered the body two steps later.
  const float y = position(mover).y;
  steps(2);
  EXPECT_LT(position(mover).y, y);  // the world keeps stepping
}

// ---- contacts

TEST_F(TriggerTest, ContactIsReportedOncePerTouchToBothObjects) {
  // The top of the floor is at height 0, and at x = 10 m both floor and crate are far from the
  // trigger volume.
  eng::GameObject* floor = box("Floor", {10, -0.5f, 0}, {4, 1, 4});
  auto* floorProbe = floor->addComponent<EventProbe>();
  eng::GameObject* crate = body("Crate", {10, 2, 0}, glm::vec3(1));
  auto* crateProbe = crate->addComponent<EventProbe>();
  // 150 steps are 3 s. The crate touches the floor for many of them, yet each side must record a
  // single contact.
  steps(150);  // falls, lands, rests
  EXPECT_THAT(floorProbe->events, ElementsAre("contact:Crate"));
  EXPECT_THAT(crateProbe->events, ElementsAre("contact:Floor"));
  // The crate rests with its centre half its size above the floor's top, at 0.5 m.
  EXPECT_NEAR(position(crate).y, 0.5f, 0.05f);

  // Lifting the crate ends the touch, so the second landing counts as a new contact.
  crate->transform().localPosition.y = 2;  // lifted: it falls and lands again
  steps(100);
  EXPECT_THAT(crateProbe->events, ElementsAre("contact:Floor", "contact:Floor"));
}

}  // namespace
