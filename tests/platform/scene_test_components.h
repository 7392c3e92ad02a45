#pragma once
// Small components for the scene-loader tests, covering every kind of field a scene file sets.
// Their class names start with "Test" so they stay apart from the engine's and the game's.
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"

namespace scene_test {

ENGINE_ENUM(Team, Red, Blue, Green)

// Every creation and first frame, as "create <path> <class>" / "first <path> <class>".
extern std::vector<std::string> journal;

struct Wave {
  int count = 0;
  float delay = 1;
  eng::Ref<eng::GameObject> spawnPoint;
  static void bind(eng::RecordBinder<Wave>& b) {
    b.field("count", &Wave::count);
    b.field("delay", &Wave::delay).positive();
    b.field("spawnPoint", &Wave::spawnPoint);
  }
};

class TestJournaled : public eng::Component {
  ENGINE_CLASS(TestJournaled, eng::Component)
 protected:
  void onCreate() override;
  void onFirstFrame() override;
};

class TestDoor : public TestJournaled {
  ENGINE_CLASS(TestDoor, TestJournaled)
  float speed = 1;
  bool locked = false;
  Team team = Team::Red;
  std::string label;
  glm::vec3 offset{0.0f};
  glm::quat tilt{1, 0, 0, 0};
  eng::Color tint;
  eng::Ref<eng::GameObject> frame;
  std::vector<int> codes;
  int opened = 0;
  void Open() { ++opened; }
  void SetSpeed(float s) { speed = s; }
  void Lock(bool l) { locked = l; }
  static void bind(eng::Binder<TestDoor>& b) {
    b.field("speed", &TestDoor::speed).positive();
    b.field("locked", &TestDoor::locked);
    b.field("team", &TestDoor::team);
    b.field("label", &TestDoor::label);
    b.field("offset", &TestDoor::offset);
    b.field("tilt", &TestDoor::tilt);
    b.field("tint", &TestDoor::tint);
    b.field("frame", &TestDoor::frame).optional();
    b.field("codes", &TestDoor::codes).range(0, 9999);  // four-digit keypad codes
    b.method("Open", &TestDoor::Open);
    b.method("SetSpeed", &TestDoor::SetSpeed);
    b.method("Lock", &TestDoor::Lock);
  }
};

class TestHeavyDoor : public TestDoor {
  ENGINE_CLASS(TestHeavyDoor, TestDoor)
};

// Switches start before doors, whatever their place in the file.
class TestSwitch : public TestJournaled {
  ENGINE_CLASS(TestSwitch, TestJournaled)
  eng::Ref<TestDoor> door;
  std::vector<eng::Ref<eng::GameObject>> lights;
  eng::EventList onPress;
  static void bind(eng::Binder<TestSwitch>& b) {
    b.field("door", &TestSwitch::door);
    b.field("lights", &TestSwitch::lights);
    b.field("onPress", &TestSwitch::onPress);
    b.executionOrder(-10);
  }
};

class TestSpawner : public TestJournaled {
  ENGINE_CLASS(TestSpawner, TestJournaled)
  eng::TemplateRef prefab;
  float period = 1;
  Wave first;
  std::vector<Wave> waves;
  bool spawnNextFrame = false;
  eng::GameObject* spawned = nullptr;
  static void bind(eng::Binder<TestSpawner>& b) {
    b.field("prefab", &TestSpawner::prefab);
    b.field("period", &TestSpawner::period).positive();
    b.field("first", &TestSpawner::first);
    b.field("waves", &TestSpawner::waves);
  }

 protected:
  void onFrame() override;
};

// Looks an object up by path when it is created, as game code does in its creation callback.
class TestLookup : public TestJournaled {
  ENGINE_CLASS(TestLookup, TestJournaled)
  std::string path;
  bool found = false;
  bool foundConfigured = false;  // the object found has a TestSwitch whose door is already set
  static void bind(eng::Binder<TestLookup>& b) { b.field("path", &TestLookup::path); }

 protected:
  void onCreate() override;
};

}  // namespace scene_test
