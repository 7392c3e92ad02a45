/*
 * Records component callbacks in a shared journal that tests read and clear, and implements
 * spawner and lookup helpers that leave their results in fields for tests to inspect.
 */
#include "scene_test_components.h"

#include "platform/runtime/scenes.h"
#include "platform/runtime/world.h"

namespace scene_test {

std::vector<std::string> journal;

void TestJournaled::onCreate() {
  journal.push_back("create " + gameObject().path() + " " + classInfo().name);
}

void TestJournaled::onFirstFrame() {
  journal.push_back("first " + gameObject().path() + " " + classInfo().name);
}

void TestSpawner::onFrame() {
  if (!spawnNextFrame) return;
  // Cleared before spawning, so one request gives one instance.
  spawnNextFrame = false;
  spawned = world().scenes().instantiate(prefab, &gameObject(), glm::vec3(10, 0, 0));
}

void TestLookup::onCreate() {
  // The override replaces the base callback, which must be called for the journal entry.
  TestJournaled::onCreate();
  eng::GameObject* target = world().findByPath(path);
  found = target != nullptr;
  auto* sw = target ? target->getComponent<TestSwitch>() : nullptr;
  foundConfigured = sw && sw->door;
}

}  // namespace scene_test

ENGINE_REGISTER(scene_test::TestJournaled)
ENGINE_REGISTER(scene_test::TestDoor)
ENGINE_REGISTER(scene_test::TestHeavyDoor)
ENGINE_REGISTER(scene_test::TestSwitch)
ENGINE_REGISTER(scene_test::TestSpawner)
ENGINE_REGISTER(scene_test::TestLookup)
