/*
 * Checks what happens when code uses a reference whose target is gone: the reference reads empty,
 * using it throws, and the engine stops that one callback and logs a line naming the component,
 * the operation and the field. Chaser holds references in several kinds of field and can be told
 * in which callback to use one. The fixture points them at a prey object, destroyPrey() removes
 * it, and parameterised tests then vary the callback that fails or the field that is empty. Arena
 * covers a static instance pointer that follows its component's life.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"
#include "runtime_test_support.h"

namespace {

// A record nested in a component, so that a reference inside it can be tested apart from one held
// directly in a field.
struct Patrol {
  eng::Ref<eng::GameObject> post;
  float wait = 1;
  static void bind(eng::RecordBinder<Patrol>& b) {
    b.field("post", &Patrol::post);
    b.field("wait", &Patrol::wait);
  }
};

// Counts how far each of its callbacks got; `use` is the step that may hit an empty reference.
class Chaser : public eng::Component {
  ENGINE_CLASS(Chaser, eng::Component)
  eng::Ref<eng::GameObject> target;
  std::vector<eng::Ref<eng::GameObject>> waypoints;
  eng::Ref<Chaser> partner;
  Patrol route;
  // Static, so it outlives the test's world; the fixture sets it in SetUp and clears it in
  // TearDown.
  static eng::Ref<eng::GameObject> lair;

  enum class Hook { None, Activate, FirstFrame, Frame };
  // Picks the callback that calls step(). With None the chaser only counts its frames, which is
  // how the bystander keeps running.
  Hook failIn = Hook::None;
  std::function<void(Chaser&)> use = [](Chaser& c) { c.target->name(); };
  int before = 0, after = 0, frames = 0;

  // Strike and Hunt call step() whatever failIn says, because the tests reach them by name.
  void Strike() { step(); }
  eng::Routine Hunt() {
    co_await eng::waitFrame();
    step();
  }
  // The field names bound here are quoted in the expected log lines, and the method names are
  // those used by invoke, event entries and startSequence. Renaming one means changing the tests
  // with it.
  static void bind(eng::Binder<Chaser>& b) {
    b.field("target", &Chaser::target).optional();
    b.field("waypoints", &Chaser::waypoints);
    b.field("partner", &Chaser::partner).optional();
    b.field("route", &Chaser::route);
    b.staticField("lair", &Chaser::lair);
    b.method("Strike", &Chaser::Strike);
    b.method("Hunt", &Chaser::Hunt);
  }

 protected:
  void onActivate() override {
    if (failIn == Hook::Activate) step();
  }
  void onFirstFrame() override {
    if (failIn == Hook::FirstFrame) step();
  }
  void onFrame() override {
    ++frames;
    if (failIn == Hook::Frame) step();
  }

 private:
  // If `use` throws, the second counter is never raised, so before == 1 with after == 0 means
  // exactly one attempt that stopped midway.
  void step() {
    ++before;
    use(*this);
    ++after;
  }
};
eng::Ref<eng::GameObject> Chaser::lair;

// Shared instance, set on creation and cleared on destruction.
class Arena : public eng::Component {
  ENGINE_CLASS(Arena, eng::Component)
  static Arena* instance;

 protected:
  void onCreate() override { instance = this; }
  void onDestroy() override {
    // Clears the pointer only if it is still its own, so an older instance going away does not
    // erase a newer one.
    if (instance == this) instance = nullptr;
  }
};
Arena* Arena::instance = nullptr;

}  // namespace

ENGINE_REGISTER(Chaser)
ENGINE_REGISTER(Arena)

namespace {

struct MissingReferenceTest : runtime_test::WorldTest {
  // These initialisers run before SetUp and use the base's world, which is already constructed.
  // The chaser is therefore active with failIn at None, and nothing fails while the test is being
  // set up.
  eng::GameObject* prey = world.createObject("Prey");
  eng::GameObject* hunter = world.createObject("Hunter");
  Chaser* chaser = hunter->addComponent<Chaser>();
  void SetUp() override {
    WorldTest::SetUp();
    chaser->target = prey;
    chaser->waypoints = {prey, prey};
    chaser->route.post = prey;
    Chaser::lair = prey;
  }
  void TearDown() override { Chaser::lair.reset(); }
  // Destroys the prey, so every reference to it reads empty from the next frame on.
  void destroyPrey() {
    world.destroy(prey);
    // Destruction takes effect at the end of a frame, so the step is what empties the references.
    // It also uses up the chaser's first frame.
    world.step(0.1f);
    errors();
  }
};

TEST_F(MissingReferenceTest, DestroyedTargetReadsEmptyFromTheEndOfTheFrame) {
  eng::Ref<eng::GameObject> object(prey);
  eng::Ref<Chaser> component(chaser);
  world.destroy(prey);
  world.destroy(chaser);
  EXPECT_EQ(object.get(), prey);  // the rest of the frame still sees both
  EXPECT_EQ(component.get(), chaser);
  world.step(0.1f);
  EXPECT_FALSE(object);
  EXPECT_FALSE(component);
  EXPECT_THROW(*object, eng::MissingReference);
  EXPECT_THROW((void)component->frames, eng::MissingReference);
  EXPECT_FALSE(eng::Ref<eng::GameObject>());
}

TEST_F(MissingReferenceTest, ReusedStorageDoesNotReviveOldHandles) {
  eng::Ref<eng::GameObject> old(prey);
  destroyPrey();
  std::vector<eng::Ref<eng::GameObject>> fresh;
  // Many new objects make it likely that the destroyed object's memory is used again; a handle
  // that compared addresses alone could then come back to life.
  for (int i = 0; i < 64; ++i) fresh.emplace_back(world.createObject("New"));
  EXPECT_FALSE(old);
  for (const auto& f : fresh) EXPECT_FALSE(f == old);
}

// ---- A failure stops the one callback, keeps what it did, and is logged once

struct BoundaryCase {
  const char* name;
  // Makes the engine call into a chaser of the hunter; returns the one that will fail.
  std::function<Chaser&(Chaser&)> reach;
  const char* operation;  // as the log line names it
};

void PrintTo(const BoundaryCase& c, std::ostream* os) {
  *os << c.name;
}

class AtTheCallbackBoundary : public MissingReferenceTest,
                              public ::testing::WithParamInterface<BoundaryCase> {};

TEST_P(AtTheCallbackBoundary, LogsOneLineNamingBehaviourOperationAndField) {
  auto* bystander = world.createObject("Bystander")->addComponent<Chaser>();
  destroyPrey();
  // Some cases fail inside this call and others in the step that follows; the single error
  // expected below covers both.
  Chaser& failing = GetParam().reach(*chaser);
  world.step(0.1f);
  EXPECT_EQ(errors(), (std::vector<std::string>{fmt::format(
                          "/Hunter: Chaser.{} stopped: field 'target' (a Ref to GameObject) is "
                          "empty: never set, or its target was destroyed; set it in the scene "
                          "data, or check it before use if it may be empty",
                          GetParam().operation)}));
  EXPECT_EQ(failing.before, 1);  // what ran before the failure stays done
  EXPECT_EQ(failing.after, 0);
  int frames = bystander->frames;
  world.step(0.1f);
  // The bystander proves that the failure stopped one callback and not the whole frame.
  EXPECT_EQ(bystander->frames, frames + 1);  // later frames keep running
}

eng::EventList eventWithStrike(Chaser& c) {
  eng::EventList list;
  std::string error;
  // The entry finds its method by the bound name, and a failed lookup is reported here instead of
  // showing up later as a missing log line.
  EXPECT_TRUE(list.addEntry({nullptr, eng::Ref<eng::Component>(&c), "Strike", {}}, &error))
      << error;
  return list;
}

const BoundaryCase kBoundaries[] = {
    {"Frame",
     [](Chaser& c) -> Chaser& {
       c.failIn = Chaser::Hook::Frame;
       return c;
     },
     "onFrame"},
    {"FirstFrame",
     [](Chaser& c) -> Chaser& {
       auto* fresh = c.gameObject().addComponent<Chaser>();  // its first frame is ahead
       // The target of this new chaser was never set, unlike the others, whose target was
       // destroyed. Both read empty and give the same log line.
       fresh->failIn = Chaser::Hook::FirstFrame;
       return *fresh;
     },
     "onFirstFrame"},
    {"Activation",
     [](Chaser& c) -> Chaser& {
       c.failIn = Chaser::Hook::Activate;
       // The chaser is already active, so it has to be switched off and on for its activation
       // callback to run again.
       c.setEnabled(false);
       c.setEnabled(true);
       return c;
     },
     "onActivate"},
    {"DelayedCall",
     [](Chaser& c) -> Chaser& {
       c.invoke("Strike", 0);
       return c;
     },
     "Strike"},
    {"EventEntry",
     [](Chaser& c) -> Chaser& {
       eventWithStrike(c).raise();
       return c;
     },
     "Strike"},
    {"Sequence",
     [](Chaser& c) -> Chaser& {
       // Hunt waits one frame before it fails, so the failure comes from the resumed coroutine,
       // and the line says "sequence" instead of the method's name.
       c.startSequence("Hunt");
       return c;
     },
     "sequence"},
};

INSTANTIATE_TEST_SUITE_P(MissingReference, AtTheCallbackBoundary, ::testing::ValuesIn(kBoundaries),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The line names the field that held the empty reference

struct FieldCase {
  const char* name;
  std::function<void(Chaser&)> use;
  // Only a part of the line, looked up by find(), so a case can stop at the words that matter to
  // it.
  const char* field;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
  *os << c.name;
}

class NamingTheField : public MissingReferenceTest,
                       public ::testing::WithParamInterface<FieldCase> {};

TEST_P(NamingTheField, InTheLogLine) {
  destroyPrey();
  chaser->use = GetParam().use;
  chaser->failIn = Chaser::Hook::Frame;
  world.step(0.1f);
  auto lines = errors();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find(GetParam().field), std::string::npos) << lines[0];
}

const FieldCase kFields[] = {
    {"Plain", [](Chaser& c) { c.target->name(); },
     "field 'target' (a Ref to GameObject) is empty: never set, or its target was destroyed; set "
     "it in the scene data"},
    {"Component", [](Chaser& c) { c.partner->before++; },
     "field 'partner' (a Ref to Chaser) is empty: never set"},
    {"ArrayElement", [](Chaser& c) { c.waypoints[1]->name(); },
     "an element of field 'waypoints' (an array of Ref to GameObject) is empty: never set"},
    {"InsideRecord", [](Chaser& c) { c.route.post->name(); },
     "a reference in field 'route' (a record) is empty: never set"},
    {"Static", [](Chaser&) { Chaser::lair->name(); },
     "static field 'Chaser.lair' (a Ref to GameObject) is empty: never set, or its target was "
     "destroyed; set it before use"},
    {"LocalCopy",
     [](Chaser& c) {
       // The copy belongs to no field of the component, so the line can name none and falls back
       // to the general wording.
       eng::Ref<eng::GameObject> copy = c.target;
       copy->name();
     },
     "a reference is empty: never set, or its target was destroyed; check it before use"},
};

INSTANTIATE_TEST_SUITE_P(MissingReference, NamingTheField, ::testing::ValuesIn(kFields),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissingReferenceTest, BehaviourThatDeactivatedItselfIsStillNamed) {
  destroyPrey();
  chaser->failIn = Chaser::Hook::Frame;
  chaser->use = [](Chaser& c) {
    // The failing component is no longer active when the exception is thrown, yet the line must
    // still carry its path, callback and field.
    c.gameObject().setActive(false);
    c.target->name();
  };
  world.step(0.1f);
  auto lines = errors();
  ASSERT_EQ(lines.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the line.
  EXPECT_EQ(lines[0].rfind("/Hunter: Chaser.onFrame stopped: field 'target'", 0), 0u) << lines[0];
}

// ---- Shared instances

TEST(SharedInstance, SetOnCreationClearedOnDestruction) {
  {
    eng::World world;
    auto* arena = world.createObject("Arena")->addComponent<Arena>();
    // Creation ran inside addComponent, so the pointer is set without a step, whereas clearing it
    // takes one.
    EXPECT_EQ(Arena::instance, arena);
    world.destroy(arena);
    world.step(0.1f);
    EXPECT_EQ(Arena::instance, nullptr);
    world.createObject("Again")->addComponent<Arena>();
    EXPECT_NE(Arena::instance, nullptr);
  }
  EXPECT_EQ(Arena::instance, nullptr);  // the world's end destroys everything it held
}

}  // namespace
