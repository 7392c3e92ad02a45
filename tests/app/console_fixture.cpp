/*
 * Registers the test components and builds the small world that the console tests start from. The
 * bind functions publish fields and operations under the names used in console targets, such as
 * scores in @ConsoleHub.scores. The constructor fills the world anew for each test, and errorOf
 * runs a line that must fail and returns its message for matching.
 */
#include "console_fixture.h"

#include "app/console/console_error.h"

ENGINE_REGISTER(console_test::ConsoleProbe)
ENGINE_REGISTER(console_test::ConsoleSlot)
ENGINE_REGISTER(console_test::ConsoleHub)
ENGINE_REGISTER_STATICS(console_test::ConsoleStatics)

namespace console_test {

void ConsoleProbe::bind(eng::Binder<ConsoleProbe>& b) {
  b.field("flag", &ConsoleProbe::flag);
  b.field("count", &ConsoleProbe::count);
  b.field("speed", &ConsoleProbe::speed).range(0, 100);
  b.field("title", &ConsoleProbe::title);
  b.field("mood", &ConsoleProbe::mood);
  b.field("offset", &ConsoleProbe::offset);
  b.field("tint", &ConsoleProbe::tint);
  b.field("turn", &ConsoleProbe::turn);
  b.field("pings", &ConsoleProbe::pings);
  b.field("frames", &ConsoleProbe::frames);
  b.method("Ping", &ConsoleProbe::Ping);
}

eng::Routine ConsoleHub::PingTwice() {
  Ping();
  co_await eng::waitFrame();
  Ping();
}

void ConsoleHub::bind(eng::Binder<ConsoleHub>& b) {
  b.field("probe", &ConsoleHub::probe);
  b.field("panel", &ConsoleHub::panel).optional();
  b.field("slots", &ConsoleHub::slots);
  b.field("scores", &ConsoleHub::scores).positive();
  b.field("wave", &ConsoleHub::wave);
  b.field("waves", &ConsoleHub::waves);
  b.field("onPing", &ConsoleHub::onPing);
  b.field("pings", &ConsoleHub::pings);
  b.method("Ping", &ConsoleHub::Ping);
  b.method("Add", &ConsoleHub::Add);
  b.method("Greet", &ConsoleHub::Greet);
  b.method("Follow", &ConsoleHub::Follow);
  b.method("ShowPanel", &ConsoleHub::ShowPanel);
  b.method("Schedule", &ConsoleHub::Schedule);
  b.method("PingTwice", &ConsoleHub::PingTwice);
}

// Tests address probes by number, so the layout matters: the hub's probe is #1, Left's #2 and
// Spare's #3. Moving or adding one shifts them.
ConsoleTest::ConsoleTest() {
  eng::World::Construction hold(world);
  hubObject = world.createObject("Hub");
  hub = hubObject->addComponent<ConsoleHub>();
  hubProbe = hubObject->addComponent<ConsoleProbe>();
  hubProbe->title = "hub";
  eng::GameObject* leftObject = world.createObject("Left", hubObject);
  left = leftObject->addComponent<ConsoleProbe>();
  left->title = "left";
  leftObject->addComponent<ConsoleSlot>()->owned = true;
  eng::GameObject* rightObject = world.createObject("Right", hubObject);
  rightObject->addComponent<ConsoleSlot>();
  rightObject->setActive(false);
  spare = world.createObject("Spare")->addComponent<ConsoleProbe>();
  spare->title = "spare";
  hub->probe = left;
  hub->slots = {leftObject, rightObject};
  // Statics outlive a test, so they are set again here; otherwise focus would still refer to an
  // object of the previous test's world.
  ConsoleStatics::level = 0;
  ConsoleStatics::focus = leftObject;
}

std::string ConsoleTest::errorOf(std::string_view line) {
  try {
    console.execute(line);
  } catch (const std::exception& e) {
    return e.what();
  }
  // A line that succeeds is itself a test failure, and the empty string returned then matches no
  // expected message.
  ADD_FAILURE() << "`" << line << "` did not fail";
  return {};
}

}  // namespace console_test
