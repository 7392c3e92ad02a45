/*
 * Checks how an event list stores calls and plays them back: listeners are functions added in
 * code, while entries name a target, an operation and its arguments and are checked when added.
 * Raising a list runs its listeners and then its entries, and the handlers write to the shared log
 * heard, which the tests compare whole, so that both order and absence show. The fixture empties
 * that log before a test and supplies a board whose bound operations the entries name. Later tests
 * raise, change or deactivate from inside a running handler.
 */
#include "platform/runtime/event_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/value_text.h"
#include "runtime_test_support.h"

namespace {

// Shared by the board's operations and the listeners alike, so one comparison covers the order
// across both. It outlives a single test, which is why SetUp clears it.
std::vector<std::string> heard;
using Heard = std::vector<std::string>;

class Switchboard : public eng::Component {
  ENGINE_CLASS(Switchboard, eng::Component)
  eng::EventList onDeactivated;  // raised from its deactivation callback
  void Ping() { heard.push_back("Ping"); }
  void Note(const std::string& text) { heard.push_back("Note " + text); }
  void Level(float v) { heard.push_back("Level " + eng::formatFloat(v)); }
  void Mix(int a, float b, std::string c) {
    heard.push_back(fmt::format("Mix {} {} {}", a, eng::formatFloat(b), c));
  }
  // Takes four parameters so that an entry with four arguments agrees with its operation and can
  // be refused for the limit of three alone.
  void Four(int, int, int, int) {}
  static void bind(eng::Binder<Switchboard>& b) {
    b.field("onDeactivated", &Switchboard::onDeactivated);
    b.method("Ping", &Switchboard::Ping);
    b.method("Note", &Switchboard::Note);
    b.method("Level", &Switchboard::Level);
    b.method("Mix", &Switchboard::Mix);
    b.method("Four", &Switchboard::Four);
  }

 protected:
  void onDeactivate() override { onDeactivated.raise(); }
};

}  // namespace

ENGINE_REGISTER(Switchboard)

namespace {

struct EventListTest : runtime_test::WorldTest {
  eng::GameObject* object = world.createObject("Board");
  // Member initialisers run in declaration order, after the base has built world, so object must
  // stay above board.
  Switchboard* board = object->addComponent<Switchboard>();
  eng::EventList list;
  void SetUp() override {
    WorldTest::SetUp();
    heard.clear();
  }
  eng::EventList::Entry call(std::string op, std::vector<eng::Value> args = {}) {
    return {nullptr, eng::Ref<eng::Component>(board), std::move(op), std::move(args)};
  }
  void add(eng::EventList& to, eng::EventList::Entry entry) {
    std::string error;
    EXPECT_TRUE(to.addEntry(std::move(entry), &error)) << error;
  }
  // The text is captured by value because the listener runs after the argument, often a temporary,
  // is gone.
  std::function<void()> say(const std::string& what) {
    return [what] { heard.push_back(what); };
  }
};

TEST_F(EventListTest, RuntimeListenersFirstThenPersistentEntriesEachInOrderAdded) {
  // The entries go in before the listeners, so the expected order cannot come from the order of
  // adding alone.
  add(list, call("Note", {"first"}));
  add(list, call("Ping"));
  list.addListener(say("listener 1"));
  list.addListener(say("listener 2"));
  list.raise();
  EXPECT_EQ(heard, (Heard{"listener 1", "listener 2", "Note first", "Ping"}));
}

TEST_F(EventListTest, RemovingAllListenersKeepsPersistentEntries) {
  add(list, call("Ping"));
  list.addListener(say("listener"));
  list.removeAllListeners();
  list.raise();
  EXPECT_EQ(heard, (Heard{"Ping"}));
  EXPECT_EQ(list.entries().size(), 1u);
}

TEST_F(EventListTest, BoundArgumentsOrTheRaisedValue) {
  add(list, call("Mix", {2, 0.5f, "go"}));
  add(list, call("Level"));  // no bound argument: the raised value is passed on
  list.addListener([](const eng::Value& v) { heard.push_back("got " + eng::formatValue(v)); });
  list.raise(0.75f);
  EXPECT_EQ(heard, (Heard{"got 0.75", "Mix 2 0.5 go", "Level 0.75"}));
}

TEST_F(EventListTest, ObjectsOfferSetActive) {
  auto* door = world.createObject("Door");
  add(list, {eng::Ref<eng::GameObject>(door), nullptr, "SetActive", {false}});
  list.raise();
  EXPECT_FALSE(door->activeSelf());
}

TEST_F(EventListTest, DestroyedTargetsAreSkipped) {
  auto* other = world.createObject("Other")->addComponent<Switchboard>();
  add(list, {nullptr, eng::Ref<eng::Component>(other), "Note", {"gone"}});
  add(list, call("Ping"));
  world.destroy(other);
  // The step after destroy comes before the raise, so the entry meets a target already destroyed;
  // the empty error list shows that the skip is silent.
  world.step(0.1f);
  list.raise();
  EXPECT_EQ(heard, (Heard{"Ping"}));
  EXPECT_TRUE(errors().empty());
}

TEST_F(EventListTest, AFailingHandlerStopsOnlyItself) {
  list.addListener([] { throw std::runtime_error("the dial fell off"); });
  list.addListener(say("second listener"));
  // Accepted by addEntry although Level needs a float, since a raise may supply it. This raise has
  // no value, so the entry stops with an error and Ping still runs.
  add(list, call("Level"));  // raised without a value: Level has nothing to take
  add(list, call("Ping"));
  list.raise();
  EXPECT_EQ(heard, (Heard{"second listener", "Ping"}));
  EXPECT_EQ(errors(), (std::vector<std::string>{
                          "engine.event listener stopped: the dial fell off",
                          "/Board: Switchboard.Level stopped: expected float, got nothing"}));
}

// The entry is built by a function because the table exists before any fixture does, and the
// target board is known only inside the running test.
struct BadEntry {
  const char* name;
  std::function<eng::EventList::Entry(Switchboard&)> entry;
  const char* error;
};

void PrintTo(const BadEntry& c, std::ostream* os) {
  *os << c.name;
}

class RefusedEntry : public EventListTest, public ::testing::WithParamInterface<BadEntry> {};

TEST_P(RefusedEntry, SaysWhy) {
  std::string error;
  EXPECT_FALSE(list.addEntry(GetParam().entry(*board), &error));
  EXPECT_EQ(error, GetParam().error);
  EXPECT_TRUE(list.entries().empty());
}

eng::EventList::Entry onBoard(Switchboard& b, std::string op, std::vector<eng::Value> args) {
  return {nullptr, eng::Ref<eng::Component>(&b), std::move(op), std::move(args)};
}

const BadEntry kBadEntries[] = {
    {"NoTarget",
     [](Switchboard&) {
       return eng::EventList::Entry{nullptr, nullptr, "Ping", {}};
     },
     "the entry has no target"},
    {"UnknownOperation", [](Switchboard& b) { return onBoard(b, "Pong", {}); },
     "Switchboard has no operation 'Pong'"},
    {"TooFewArguments", [](Switchboard& b) { return onBoard(b, "Mix", {1}); },
     "Switchboard.Mix takes 3 argument(s), the entry gives 1"},
    {"ArgumentForNoParameter", [](Switchboard& b) { return onBoard(b, "Ping", {1}); },
     "Switchboard.Ping takes 0 argument(s), the entry gives 1"},
    {"MoreThanThree",
     [](Switchboard& b) {
       return onBoard(b, "Four", {1, 2, 3, 4});
     },
     "an entry takes at most three arguments"},
    {"WrongArgumentType",
     [](Switchboard& b) {
       return onBoard(b, "Mix", {1, "loud", "go"});
     },
     "Switchboard.Mix: expected float, got string \"loud\""},
    {"ObjectOperationOtherThanSetActive",
     [](Switchboard& b) {
       return eng::EventList::Entry{
           eng::Ref<eng::GameObject>(&b.gameObject()), nullptr, "Ping", {}};
     },
     "objects have no operation 'Ping' (only SetActive); name a component as the target"},
    {"SetActiveWithoutABool",
     [](Switchboard& b) {
       // An int 1 is not taken as true: the argument must be a bool.
       return eng::EventList::Entry{
           eng::Ref<eng::GameObject>(&b.gameObject()), nullptr, "SetActive", {1}};
     },
     "SetActive takes one bool argument"},
};

INSTANTIATE_TEST_SUITE_P(EventLists, RefusedEntry, ::testing::ValuesIn(kBadEntries),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Re-entrancy

TEST_F(EventListTest, AHandlerMayRaiseAnotherList) {
  eng::EventList inner;
  inner.addListener(say("inner"));
  list.addListener([&] {
    heard.push_back("outer before");
    inner.raise();
    heard.push_back("outer after");
  });
  add(list, call("Ping"));
  list.raise();
  EXPECT_EQ(heard, (Heard{"outer before", "inner", "outer after", "Ping"}));
}

TEST_F(EventListTest, AHandlerMayDeactivateObjectsWhoseHandlersRaiseLists) {
  auto* panel = world.createObject("Panel")->addComponent<Switchboard>();
  panel->onDeactivated.addListener(say("panel closed"));
  add(panel->onDeactivated, {nullptr, eng::Ref<eng::Component>(board), "Note", {"from panel"}});
  // Raising list deactivates the panel, whose onDeactivate raises its own list at once. That inner
  // list runs to its end, listener then entry, before Ping on the outer list gets its turn.
  add(list, {eng::Ref<eng::GameObject>(&panel->gameObject()), nullptr, "SetActive", {false}});
  add(list, call("Ping"));
  list.raise();
  EXPECT_EQ(heard, (Heard{"panel closed", "Note from panel", "Ping"}));
}

TEST_F(EventListTest, ListenersAddedOrRemovedDuringARaiseCountFromTheNext) {
  list.addListener([&] {
    heard.push_back("first");
    list.addListener(say("added"));
  });
  list.addListener(say("second"));
  list.raise();
  EXPECT_EQ(heard, (Heard{"first", "second"}));
  heard.clear();
  // Drops the listeners of the first half, among them the one added during the raise, so the log
  // that follows comes from the next two alone.
  list.removeAllListeners();
  list.addListener([&] {
    heard.push_back("remover");
    list.removeAllListeners();
  });
  list.addListener(say("still called this time"));
  list.raise();
  // The second raise finds no listeners left, so the log holds a single round.
  list.raise();
  EXPECT_EQ(heard, (Heard{"remover", "still called this time"}));
}

TEST_F(EventListTest, AHandlerMayRaiseItsOwnListAgain) {
  int depth = 0;
  list.addListener([&] {
    heard.push_back("depth " + std::to_string(depth));
    // depth is 0, 1 and 2 on the three runs; the first two raise again, the third does not, as 2 <
    // 2 is false. A raise reaches its Ping after its listeners return, so the three Pings follow
    // the deepest listener.
    if (depth++ < 2) list.raise();
  });
  add(list, call("Ping"));
  list.raise();
  EXPECT_EQ(heard, (Heard{"depth 0", "depth 1", "depth 2", "Ping", "Ping", "Ping"}));
}

}  // namespace
