// Building valid scenes and templates: the tree, field values, references to the new objects,
// event lists, and when creation callbacks and first frames run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/scene/scene_files.h"
#include "platform/scene/scene_library.h"
#include "runtime_test_support.h"
#include "scene_test_components.h"

namespace {

using scene_test::journal;
using scene_test::TestDoor;
using scene_test::TestLookup;
using scene_test::TestSpawner;
using scene_test::TestSwitch;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Builds the fixture scenes and the Turret template in a fresh world per test and compares the
// objects, fields, references and events with values written out here, so fixtures and
// expectations have to change together. Callback order is read from the shared `journal`, which
// SetUp empties; tests clear it again before a frame whose entries they want alone. Objects are
// found by path through at() and component(), which record a failure and hand back null when the
// lookup finds nothing.
std::vector<std::string> names(const std::vector<eng::GameObject*>& objects) {
  std::vector<std::string> out;
  for (const eng::GameObject* o : objects) out.push_back(o->name());
  return out;
}

std::vector<std::string> childNames(const eng::GameObject* o) {
  return names(o->transform().children());
}

// A quaternion and its negation are the same rotation, so the sign of the dot product is dropped.
// Equal unit rotations give 1 or -1 and pass; rotations 90 degrees apart give cos 45, about 0.707,
// and fail.
void expectNear(const glm::quat& actual, const glm::quat& expected) {
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

struct SceneBuildTest : runtime_test::WorldTest {
  void SetUp() override {
    // The override hides the base version, which drains the log; without this call errors() could
    // return lines left by an earlier test.
    WorldTest::SetUp();
    journal.clear();
    // The directory belongs to this test's world, so it is set for each test and before the first
    // load.
    eng::SceneFiles::of(world).setDirectory(FPS_TEST_DATA "/scenes");
  }
  // Uses EXPECT because the fatal ASSERT macros only compile in functions that return void. The
  // caller gets null after the failure is recorded.
  eng::GameObject* at(std::string_view path) {
    eng::GameObject* o = world.findByPath(path);
    EXPECT_NE(o, nullptr) << "no object at " << path;
    return o;
  }
  // A path without an object gives two failures, one from at() and one from here, since the null
  // object also leads to a null component.
  template <typename T>
  T* component(std::string_view path) {
    eng::GameObject* o = at(path);
    T* c = o ? o->getComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << path << " has no " << T::staticClass().name;
    return c;
  }
  // A failed ASSERT returns from this helper only; the calling test carries on with its next line.
  void loadValid() {
    std::string error;
    ASSERT_TRUE(world.scenes().load("Valid", &error)) << error;
  }
};

TEST_F(SceneBuildTest, EveryFixtureInTheDirectoryIsValid) {
  std::vector<std::string> problems;
  // Collects the formatted texts so that a failing run prints each problem in full.
  for (const eng::SceneError& e : eng::SceneFiles::of(world).library().checkAll())
    problems.push_back(e.format());
  EXPECT_THAT(problems, IsEmpty());
}

TEST_F(SceneBuildTest, BuildsTheTreeWithIncludedFilesAndTemplateInstances) {
  loadValid();
  // ElementsAre also compares the order, so this fixes the order of roots and siblings as well as
  // their names.
  EXPECT_THAT(names(world.sceneRoots()), ElementsAre("Level", "HUD", "Spawner"));
  EXPECT_THAT(childNames(at("/Level")), ElementsAre("Hall", "Panel", "CrateA", "CrateB"));
  EXPECT_THAT(childNames(at("/Level/Hall")), ElementsAre("Frame", "Lamp"));
  EXPECT_THAT(childNames(at("/HUD")), ElementsAre("Score"));

  eng::GameObject* hall = at("/Level/Hall");
  EXPECT_EQ(hall->tag(), "Room");
  EXPECT_EQ(hall->layer(), 3);
  EXPECT_EQ(hall->transform().localPosition, glm::vec3(1, 2, 3));
  // glm::quat reads a vec3 as Euler angles in radians, so this is a quarter turn about y.
  expectNear(hall->transform().localRotation, glm::quat(glm::radians(glm::vec3(0, 90, 0))));
  EXPECT_EQ(hall->transform().localScale, glm::vec3(2));
  EXPECT_EQ(at("/Level/Panel")->tag(), "Untagged");
  EXPECT_FALSE(at("/Level/Hall/Lamp")->activeSelf());

  // Placements rename and move the template root and keep the rest of the template.
  eng::GameObject* crateA = at("/Level/CrateA");
  EXPECT_EQ(crateA->tag(), "Prop");
  EXPECT_EQ(crateA->transform().localPosition, glm::vec3(5, 0, 0));
  EXPECT_TRUE(crateA->activeSelf());
  // The lid's position is relative to the crate, so moving the crate to (5, 0, 0) leaves it at (0,
  // 1, 0).
  EXPECT_EQ(at("/Level/CrateA/Lid")->transform().localPosition, glm::vec3(0, 1, 0));
  EXPECT_FALSE(at("/Level/CrateB")->activeSelf());
  EXPECT_FALSE(component<TestSwitch>("/HUD")->enabled());
}

TEST_F(SceneBuildTest, SetsFieldValuesOfEveryKind) {
  loadValid();
  TestDoor* door = component<TestDoor>("/Level/Hall");
  // Stops the test here, because the lines below dereference the pointer.
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->speed, 2.5f);
  EXPECT_TRUE(door->locked);
  EXPECT_EQ(door->team, scene_test::Team::Blue);
  EXPECT_EQ(door->label, "main");
  EXPECT_EQ(door->offset, glm::vec3(0, 1, 0));
  // The constructor takes w first: w = 0 and y = 1 is a half turn about the y axis.
  expectNear(door->tilt, glm::quat(0, 0, 1, 0));
  // The float divisor matters: 128 / 255 in integers would be 0 instead of about 0.502.
  EXPECT_EQ(door->tint, (eng::Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(door->codes, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(component<TestDoor>("/Level/CrateA")->team, scene_test::Team::Green);  // by index

  TestSpawner* spawner = component<TestSpawner>("/Spawner");
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->prefab.name, "Crate");
  EXPECT_EQ(spawner->period, 0.5f);
  EXPECT_EQ(spawner->first.count, 2);
  EXPECT_EQ(spawner->first.delay, 0.25f);
  ASSERT_EQ(spawner->waves.size(), 2u);
  EXPECT_EQ(spawner->waves[0].count, 1);
  EXPECT_EQ(spawner->waves[0].delay, 1.0f);  // absent: the record's default
  EXPECT_EQ(spawner->waves[1].delay, 2.0f);
}

TEST_F(SceneBuildTest, ReferencesPointAtTheBuiltObjects) {
  loadValid();
  TestDoor* hallDoor = component<TestDoor>("/Level/Hall");
  EXPECT_EQ(hallDoor->frame.get(), at("/Level/Hall/Frame"));
  EXPECT_EQ(component<TestSwitch>("/Level/Panel")->door.get(), hallDoor);  // "/Path": first of type
  EXPECT_EQ(component<TestSwitch>("/HUD")->door.get(), hallDoor);          // "/Path:Type"
  // Lamp is inactive in this scene; a path resolves to it all the same.
  EXPECT_THAT(component<TestSwitch>("/Level/Panel")->lights,
              ElementsAre(at("/Level/Hall/Lamp"), at("/HUD/Score")));

  // Inside a template, paths name objects of the same instance, in fields, arrays and event
  // lists alike.
  for (const char* crate : {"/Level/CrateA", "/Level/CrateB"}) {
    std::string lid = std::string(crate) + "/Lid";
    TestSwitch* lidSwitch = component<TestSwitch>(lid);
    EXPECT_EQ(component<TestDoor>(crate)->frame.get(), at(lid));
    EXPECT_EQ(lidSwitch->door.get(), component<TestDoor>(crate));
    EXPECT_THAT(lidSwitch->lights, ElementsAre(at(crate), at(lid)));
    // Raising the event shows what its entry is bound to: the door of the same crate takes speed
    // 3. CrateB is inactive, and its entries still reach their target.
    lidSwitch->onPress.raise();
    EXPECT_EQ(component<TestDoor>(crate)->speed, 3.0f);
  }
  TestSpawner* spawner = component<TestSpawner>("/Spawner");
  EXPECT_EQ(spawner->first.spawnPoint.get(), at("/Level/CrateA/Lid"));
  EXPECT_EQ(spawner->waves[0].spawnPoint.get(), at("/Level/Hall"));
  EXPECT_EQ(spawner->waves[1].spawnPoint.get(), at("/HUD/Score"));
}

TEST_F(SceneBuildTest, EventListEntriesCallTheirTargetsWithTheirArguments) {
  loadValid();
  TestSwitch* panel = component<TestSwitch>("/Level/Panel");
  ASSERT_EQ(panel->onPress.entries().size(), 3u);
  // The values checked below differ from the loaded ones: the speed goes from 2.5 to 4 and Lamp
  // from inactive to active.
  panel->onPress.raise();
  TestDoor* door = component<TestDoor>("/Level/Hall");
  EXPECT_EQ(door->speed, 4.0f);
  EXPECT_EQ(door->opened, 1);
  EXPECT_TRUE(at("/Level/Hall/Lamp")->activeSelf());
  EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(SceneBuildTest, CreationCallbacksRunOnceTheWholeSceneIsBuiltInExecutionOrder) {
  loadValid();
  // The lookup sits on the first object; the object it finds comes later, from an include,
  // and already has its fields set.
  TestLookup* lookup = component<TestLookup>("/Level");
  EXPECT_TRUE(lookup->found);
  EXPECT_TRUE(lookup->foundConfigured);
  // Switches start first (execution order), then the rest in hierarchy order; the disabled HUD
  // switch is still created. Inactive objects (CrateB, Lamp) wait.
  EXPECT_THAT(journal, ElementsAre("create /Level/Panel TestSwitch",
                                   "create /Level/CrateA/Lid TestSwitch", "create /HUD TestSwitch",
                                   "create /Level TestLookup", "create /Level/Hall TestDoor",
                                   "create /Level/CrateA TestDoor", "create /Spawner TestSpawner"));
  // Drops the creation entries so that the journal holds this one frame only.
  journal.clear();
  world.step(1 / 60.f);
  EXPECT_THAT(journal, Contains("first /Level/Hall TestDoor"));
  // Being disabled, the HUD switch was created above but gets no first frame.
  EXPECT_THAT(journal, Not(Contains("first /HUD TestSwitch")));
}

TEST_F(SceneBuildTest, InstantiatedTemplateIsCompleteBeforeItsCallbacksRun) {
  eng::GameObject* parent = world.createObject("Parent");
  parent->transform().localPosition = glm::vec3(0, 5, 0);
  eng::GameObject* root = world.scenes().instantiate({"Turret"}, nullptr, glm::vec3(1, 2, 3),
                                                     glm::quat(glm::radians(glm::vec3(0, 45, 0))));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->parent(), nullptr);
  EXPECT_TRUE(component<TestLookup>("/Turret")->found);
  EXPECT_EQ(root->transform().position(), glm::vec3(1, 2, 3));
  // A component reference to a subclass of the field's type.
  EXPECT_EQ(component<TestSwitch>("/Turret/Barrel")->door.get(),
            component<scene_test::TestHeavyDoor>("/Turret/Barrel/Hatch"));

  eng::GameObject* child = world.scenes().instantiate({"Turret"}, parent, glm::vec3(1, 2, 3));
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->parent(), parent);
  // The parent stands at (0, 5, 0) without rotation or scale, so world y 2 becomes local y 2 - 5 =
  // -3.
  EXPECT_EQ(child->transform().localPosition, glm::vec3(1, -3, 3));  // the world position given
  EXPECT_EQ(child->transform().position(), glm::vec3(1, 2, 3));
}

TEST_F(SceneBuildTest, InstanceMadeDuringAFrameHasItsFirstFrameInTheNextFrame) {
  ASSERT_TRUE(world.scenes().load("Second"));
  // Gets the launcher's own first frame out of the way before it is asked to spawn.
  world.step(1 / 60.f);
  TestSpawner* launcher = component<TestSpawner>("/Launcher");
  launcher->spawnNextFrame = true;
  journal.clear();
  // The instance is made inside this step: its creation callback runs within the same step, while
  // its first frame waits for the next one.
  world.step(1 / 60.f);
  ASSERT_NE(launcher->spawned, nullptr);
  EXPECT_EQ(launcher->spawned->transform().position(), glm::vec3(10, 0, 0));
  EXPECT_THAT(journal, Contains("create /Launcher/Turret TestLookup"));
  EXPECT_THAT(journal, Not(Contains("first /Launcher/Turret TestLookup")));
  world.step(1 / 60.f);
  EXPECT_THAT(journal, Contains("first /Launcher/Turret TestLookup"));
}

TEST_F(SceneBuildTest, InstantiatingAMissingTemplateFailsWithAReason) {
  // Failure has three visible sides: a null result, exactly one logged error, and no object left
  // among the scene roots.
  EXPECT_EQ(world.scenes().instantiate({"Nope"}), nullptr);
  EXPECT_THAT(errors(), ElementsAre(::testing::HasSubstr("there is no template 'Nope'")));
  EXPECT_THAT(world.sceneRoots(), IsEmpty());
}

}  // namespace
