#pragma once
// A small world for the console's in-process tests, built from components of every field kind:
//   /Hub    [ConsoleHub, ConsoleProbe "hub"]
//     Left  [ConsoleProbe "left", ConsoleSlot owned]
//     Right [ConsoleSlot] (inactive)
//   /Spare  [ConsoleProbe "spare"]
// ConsoleHub.probe refers to Left's probe, .slots to [Left, Right], .panel is empty;
// ConsoleStatics.focus refers to /Hub/Left.
#include <gtest/gtest.h>

#include <sstream>

#include "app/console/console.h"
#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"

namespace console_test {

ENGINE_ENUM(Mood, Calm, Alert)

struct Wave {
  int count = 0;
  float delay = 0;
  static void bind(eng::RecordBinder<Wave>& b) {
    b.field("count", &Wave::count).range(0, 10);
    b.field("delay", &Wave::delay);
  }
};

class ConsoleProbe : public eng::Component {
  ENGINE_CLASS(ConsoleProbe, eng::Component)
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string title;
  Mood mood = Mood::Calm;
  glm::vec3 offset{0.0f};
  eng::Color tint;
  glm::quat turn{1, 0, 0, 0};
  int pings = 0;
  int frames = 0;
  void Ping() { ++pings; }
  static void bind(eng::Binder<ConsoleProbe>& b);

 protected:
  void onFrame() override { ++frames; }
};

class ConsoleSlot : public eng::Component {
  ENGINE_CLASS(ConsoleSlot, eng::Component)
  bool owned = false;
  static void bind(eng::Binder<ConsoleSlot>& b) { b.field("owned", &ConsoleSlot::owned); }
};

class ConsoleHub : public eng::Component {
  ENGINE_CLASS(ConsoleHub, eng::Component)
  eng::Ref<ConsoleProbe> probe;
  eng::Ref<eng::GameObject> panel;
  std::vector<eng::Ref<eng::GameObject>> slots;
  std::vector<int> scores{1, 2, 3};
  Wave wave{2, 0.5f};
  std::vector<Wave> waves{{1, 1}, {2, 2}};
  eng::EventList onPing;
  int pings = 0;

  void Ping() { ++pings; }
  int Add(int a, int b) { return a + b; }
  std::string Greet(const std::string& who) { return "hello " + who; }
  void Follow(eng::Ref<ConsoleProbe> other) { probe = other; }
  void ShowPanel() { panel->setActive(true); }
  void Schedule(float delay) { invoke("Ping", delay); }
  eng::Routine PingTwice();
  static void bind(eng::Binder<ConsoleHub>& b);
};

struct ConsoleStatics {
  static inline int level = 0;
  static inline const std::string version = "1.0";
  static inline eng::Ref<eng::GameObject> focus;
  static void bind(eng::Binder<ConsoleStatics>& b) {
    b.staticField("level", &level);
    b.staticField("version", &version);
    b.staticField("focus", &focus);
  }
};

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest();

  // Runs one line; the error's message when it fails.
  std::optional<std::string> run(std::string_view line) { return console.execute(line); }
  std::string errorOf(std::string_view line);

  eng::World world;
  eng::GameObject* hubObject;
  ConsoleHub* hub;
  ConsoleProbe* hubProbe;
  ConsoleProbe* left;
  ConsoleProbe* spare;
  std::ostringstream out;
  std::ostringstream err;
  app::Console console{world, app::ConsoleOptions{}, out, err};
};

}  // namespace console_test
