/*
 * Pins down the contract of the engine's object tree: hierarchy edits, active state, paths, roots
 * kept across loads, transforms, component look-ups and the error for a missing world. Each
 * fixture builds a small tree in its member initialisers, then its SetUp runs the base one before
 * switching objects off or placing them. The test bodies change that tree through one object and
 * check the effect through others, so they depend on the exact names, creation order and active
 * flags set up there. Refused operations are checked twice, by the logged text and by the state
 * left unchanged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "runtime_test_support.h"

namespace {

class Part : public eng::Component {
  ENGINE_CLASS(Part, eng::Component)
};
class Motor : public Part {
  ENGINE_CLASS(Motor, Part)
};
class Wheel : public eng::Component {
  ENGINE_CLASS(Wheel, eng::Component)
};

}  // namespace

ENGINE_REGISTER(Part)
ENGINE_REGISTER(Motor)
ENGINE_REGISTER(Wheel)

namespace {

using runtime_test::WorldTest;

// Compares component by component with an absolute tolerance of 1e-4, so a single axis that is off
// makes the whole comparison false. Exact equality would fail on the rounding that rotations bring
// in.
bool near(const glm::vec3& a, const glm::vec3& b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

std::string str(const glm::vec3& v) {
  return fmt::format("({} {} {})", v.x, v.y, v.z);
}

// ---- Hierarchy

struct HierarchyTest : WorldTest {
  // /Car with Body (Door under it), an inactive Trunk, and Roof.
  eng::GameObject* car = world.createObject("Car");
  // Members initialise in declaration order, so each parent must be declared above its children.
  // The same order fixes the child indices under Car: Body 0, Trunk 1, Roof 2.
  eng::GameObject* body = world.createObject("Body", car);
  eng::GameObject* door = world.createObject("Door", body);
  eng::GameObject* trunk = world.createObject("Trunk", car);
  eng::GameObject* roof = world.createObject("Roof", car);
  void SetUp() override {
    WorldTest::SetUp();
    trunk->setActive(false);
  }
};

TEST_F(HierarchyTest, ChildrenKeepTheirOrderInactiveOnesIncluded) {
  EXPECT_EQ(car->childCount(), 3u);
  EXPECT_EQ(car->child(1), trunk);
  // With three children, index 3 is one past the end and gives null.
  EXPECT_EQ(car->child(3), nullptr);
  EXPECT_EQ(car->findChild("Trunk"), trunk);
  EXPECT_EQ(car->findChild("Door"), nullptr);  // direct children only
  // Detaching and attaching again does not restore the old slot: Body goes from first to last,
  // leaving Trunk, Roof, Body.
  body->setParent(nullptr);
  body->setParent(car);
  EXPECT_EQ(car->transform().children(), (std::vector<eng::GameObject*>{trunk, roof, body}));
}

TEST_F(HierarchyTest, ActiveInTheHierarchyWhenItAndEveryAncestorAre) {
  auto* spare = world.createObject("Spare", trunk);
  // Spare's own flag stays on throughout; only the flags of Trunk and then Car decide whether it
  // counts as active in the hierarchy.
  EXPECT_TRUE(spare->activeSelf());
  EXPECT_FALSE(spare->activeInHierarchy());
  trunk->setActive(true);
  EXPECT_TRUE(spare->activeInHierarchy());
  car->setActive(false);
  EXPECT_FALSE(spare->activeInHierarchy());
  EXPECT_TRUE(trunk->activeSelf());
}

TEST_F(HierarchyTest, PathsFollowRenamesAndMoves) {
  EXPECT_EQ(door->path(), "/Car/Body/Door");
  body->setName("Shell");
  EXPECT_EQ(door->path(), "/Car/Shell/Door");
  door->setParent(roof);
  EXPECT_EQ(door->path(), "/Car/Roof/Door");
  door->setParent(nullptr);
  EXPECT_EQ(door->path(), "/Door");
}

TEST_F(HierarchyTest, FindByPathAmongSceneAndKeptRoots) {
  auto* hud = world.createObject("Hud");
  world.createObject("Score", hud);
  world.keepAcrossLoads(hud);
  EXPECT_EQ(world.findByPath("/Car/Body/Door"), door);
  EXPECT_EQ(world.findByPath("/Car/Trunk"), trunk);
  EXPECT_EQ(world.findByPath("/Hud/Score"), hud->child(0));
  EXPECT_EQ(world.findByPath("/Car/Bonnet"), nullptr);
  // A path has to start with a slash: the object at /Car exists, yet the bare name finds nothing.
  EXPECT_EQ(world.findByPath("Car"), nullptr);
  EXPECT_EQ(world.findByPath(""), nullptr);
}

TEST_F(HierarchyTest, ParentingUnderItselfOrADescendantIsRefused) {
  // Door sits under Body under Car, so this would close a loop. The next call shows that an object
  // counts as its own descendant, with the same message.
  car->setParent(door);
  car->setParent(car);
  EXPECT_EQ(errors(),
            (std::vector<std::string>{"cannot parent /Car under its own descendant "
                                      "/Car/Body/Door",
                                      "cannot parent /Car under its own descendant /Car"}));
  EXPECT_EQ(car->parent(), nullptr);
  EXPECT_EQ(door->parent(), body);
}

TEST_F(HierarchyTest, KeptAcrossLoadsCoversTheWholeTreeAndFollowsMoves) {
  world.keepAcrossLoads(door);  // keeps its root
  EXPECT_EQ(world.keptRoots(), (std::vector<eng::GameObject*>{car}));
  EXPECT_TRUE(world.sceneRoots().empty());
  EXPECT_TRUE(door->keptAcrossLoads());
  auto* crate = world.createObject("Crate");
  crate->setParent(roof);
  EXPECT_TRUE(crate->keptAcrossLoads());
  crate->setParent(nullptr);  // a kept root now
  EXPECT_EQ(world.keptRoots().back(), crate);
  auto* scenery = world.createObject("Scenery");
  // Being kept belongs to the root: Scenery is an ordinary scene root, so Door stops being kept on
  // moving there, while Crate above stayed kept after being detached.
  door->setParent(scenery);
  EXPECT_FALSE(door->keptAcrossLoads());
}

TEST_F(HierarchyTest, KeepingManyAtOnceKeepsEachRootOnceInOrder) {
  auto* a = world.createObject("A");
  auto* b = world.createObject("B");
  auto* c = world.createObject("C");
  auto* d = world.createObject("D");
  auto* under = world.createObject("Under", c);
  // Traced in order: D is kept, Under brings in its root C, A is kept, Door brings in Car, and the
  // final C and D add nothing because they are already kept. Only B remains a scene root.
  const std::vector<eng::GameObject*> keep{d, under, a, door, c, d};  // roots, through children
  world.keepAcrossLoads(keep);
  EXPECT_EQ(world.keptRoots(), (std::vector<eng::GameObject*>{d, c, a, car}));
  EXPECT_EQ(world.sceneRoots(), (std::vector<eng::GameObject*>{b}));
  EXPECT_TRUE(under->keptAcrossLoads());
  EXPECT_FALSE(b->keptAcrossLoads());
}

TEST(ObjectLayer, OutOfRangeIsRefusedAndTheOldOneKept) {
  eng::World world;
  // Empties the log first, so that the count of two lines below covers only this test's refusals.
  eng::Log::drain();
  auto* o = world.createObject("O");
  // Both ends of the range are accepted; 7 comes last so that it is the value the refused calls
  // must leave in place.
  for (int layer : {0, 31, 7}) {
    o->setLayer(layer);
    EXPECT_EQ(o->layer(), layer);
  }
  for (int layer : {-1, 32}) {
    o->setLayer(layer);
    EXPECT_EQ(o->layer(), 7);
  }
  auto lines = eng::Log::drain();
  // Stops the test on a wrong count, since the next line indexes the first entry.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "/O: layer -1 is out of range 0..31; kept 7");
  EXPECT_EQ(o->tag(), "Untagged");
}

// ---- Transforms

struct TransformTest : WorldTest {
  eng::GameObject* parent = world.createObject("Parent");
  eng::GameObject* child = world.createObject("Child", parent);
  void SetUp() override {
    WorldTest::SetUp();
    // Parent at (10 0 0), turned 90° about +Y (its +Z faces world +X), scaled by 2.
    parent->transform().localPosition = {10, 0, 0};
    // This turn maps (x, y, z) to (z, y, -x). The child's local (0, 0, 1) is scaled to (0, 0, 2),
    // turned to (2, 0, 0) and moved to (12, 0, 0) in the world.
    parent->transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    parent->transform().localScale = glm::vec3(2);
    child->transform().localPosition = {0, 0, 1};
  }
};

TEST_F(TransformTest, WorldPositionAndRotationComposeThroughParents) {
  EXPECT_TRUE(near(child->transform().position(), {12, 0, 0}))
      << str(child->transform().position());
  EXPECT_TRUE(near(child->transform().forward(), {1, 0, 0}));
  EXPECT_TRUE(near(child->transform().right(), {0, 0, -1}));
  EXPECT_TRUE(near(child->transform().up(), {0, 1, 0}));
}

TEST_F(TransformTest, SettingWorldValuesSolvesForLocalOnes) {
  // Worked backwards: less the parent's position this is (0, 0, -4), turned back it is (4, 0, 0),
  // and divided by the scale of 2 it is (2, 0, 0).
  child->transform().setPosition({10, 0, -4});
  EXPECT_TRUE(near(child->transform().localPosition, {2, 0, 0}))
      << str(child->transform().localPosition);
  // The identity rotation, w first. The parent is still turned, so the local rotation has to
  // cancel that turn for forward to come out as world +Z.
  child->transform().setRotation(glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(near(child->transform().forward(), {0, 0, 1}));
}

TEST_F(TransformTest, ReparentingKeepsTheWorldTransformWhenAsked) {
  child->setParent(nullptr, true);
  EXPECT_TRUE(near(child->transform().position(), {12, 0, 0}));
  EXPECT_TRUE(near(child->transform().forward(), {1, 0, 0}));
  // Without the flag the local values stay as they are, so the old world position (12, 0, 0) is
  // now read as local and the child moves in the world.
  child->setParent(parent, false);
  EXPECT_TRUE(near(child->transform().localPosition, {12, 0, 0}));
}

TEST_F(TransformTest, LookAtTurnsForwardTowardsTheTarget) {
  auto* eye = world.createObject("Eye");
  eye->transform().localPosition = {1, 1, 1};
  // The first target gives the direction (0.6, 0.8, 0). The other two lie straight above and
  // below, where forward is parallel to the Y axis and an up direction along Y cannot settle the
  // roll.
  for (glm::vec3 target : {glm::vec3(4, 5, 1), glm::vec3(1, 9, 1), glm::vec3(1, -3, 1)}) {
    eye->transform().lookAt(target);
    EXPECT_TRUE(near(eye->transform().forward(), glm::normalize(target - glm::vec3(1))))
        << str(target);
  }
  eye->setParent(parent, true);  // also from under a turned, scaled parent
  eye->transform().lookAt({1, 1, 9});
  EXPECT_TRUE(near(eye->transform().forward(), {0, 0, 1})) << str(eye->transform().forward());
}

// ---- Look-ups

struct LookupTest : WorldTest {
  // /Rig (Part) > Arm (Motor) > Hand [inactive] (Wheel, Part); /Other (Wheel, Motor)
  eng::GameObject* rig = world.createObject("Rig");
  eng::GameObject* arm = world.createObject("Arm", rig);
  eng::GameObject* hand = world.createObject("Hand", arm);
  eng::GameObject* other = world.createObject("Other");
  Part* rigPart = rig->addComponent<Part>();
  Motor* armMotor = arm->addComponent<Motor>();
  Wheel* handWheel = hand->addComponent<Wheel>();
  Part* handPart = hand->addComponent<Part>();
  Wheel* otherWheel = other->addComponent<Wheel>();
  Motor* otherMotor = other->addComponent<Motor>();
  void SetUp() override {
    WorldTest::SetUp();
    // Comes after the components are attached, so Hand is inactive only once its Wheel and Part
    // exist.
    hand->setActive(false);
  }
};

TEST_F(LookupTest, OnTheObjectSubclassesCount) {
  // Motor derives from Part, so asking for the base type returns the Motor.
  EXPECT_EQ(arm->getComponent<Part>(), armMotor);
  EXPECT_EQ(arm->getComponent<Wheel>(), nullptr);
  EXPECT_EQ(armMotor->getComponent<Motor>(), armMotor);
}

TEST_F(LookupTest, InChildrenActiveOnlyOrInactiveIncluded) {
  // The one Wheel below Rig is on the inactive Hand, so it is found only when inactive objects are
  // asked for.
  EXPECT_EQ(rig->getComponentInChildren<Wheel>(), nullptr);
  EXPECT_EQ(rig->getComponentInChildren<Wheel>(true), handWheel);
  EXPECT_EQ(rig->getComponentInChildren<Motor>(), armMotor);
  EXPECT_EQ(rig->getComponentsInChildren<Part>(), (std::vector<Part*>{rigPart, armMotor}));
  EXPECT_EQ(rig->getComponentsInChildren<Part>(true),
            (std::vector<Part*>{rigPart, armMotor, handPart}));
}

TEST_F(LookupTest, InParentIncludesTheObjectItself) {
  EXPECT_EQ(hand->getComponentInParent<Motor>(), armMotor);
  // The search starts at the object and goes upwards, so Hand's own Part wins over the Motor on
  // Arm, which is a Part too.
  EXPECT_EQ(hand->getComponentInParent<Part>(), handPart);
  EXPECT_EQ(arm->getComponentInParent<Wheel>(), nullptr);
}

TEST_F(LookupTest, ObjectsOfATypeAcrossSceneAndKeptObjects) {
  world.keepAcrossLoads(other);
  EXPECT_EQ(world.findObjectOfType<Wheel>(), otherWheel);
  // With inactive objects included, the Wheel in the scene's Rig tree is returned ahead of the one
  // on the kept Other.
  EXPECT_EQ(world.findObjectOfType<Wheel>(true), handWheel);
  EXPECT_EQ(world.findObjectsOfType(Motor::staticClass()),
            (std::vector<eng::Component*>{armMotor, otherMotor}));
  EXPECT_EQ(world.findObjectsOfType(Part::staticClass(), true),
            (std::vector<eng::Component*>{rigPart, armMotor, handPart, otherMotor}));
}

TEST_F(LookupTest, ObjectsMarkedForDestructionAreLeftOut) {
  world.destroy(rig);  // and with it, its subtree
  // The look-ups skip the marked subtree at once, leaving only Other's Motor, which matches as a
  // Part.
  EXPECT_EQ(world.findObjectsOfType(Part::staticClass(), true),
            (std::vector<eng::Component*>{otherMotor}));
  EXPECT_EQ(world.findObjectOfType<Wheel>(true), otherWheel);
  EXPECT_EQ(world.findByPath("/Rig/Arm"), nullptr);
  EXPECT_EQ(arm->getComponent<Motor>(), armMotor);  // the object itself is still there
}

TEST(WorldCurrentTest, WithoutAWorldSaysHowToCreateOne) {
  // The test means something only if no world is alive, so one left over from elsewhere stops it
  // here.
  ASSERT_FALSE(eng::World::exists());
  try {
    eng::World::current();
    // Reached only if the call above returns instead of throwing.
    FAIL() << "expected an error";
  } catch (const std::logic_error& e) {
    EXPECT_THAT(e.what(), testing::HasSubstr("there is no world: create an eng::World"));
  }
}

}  // namespace
