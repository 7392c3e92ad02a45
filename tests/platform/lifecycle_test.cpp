/*
 * Checks when and in what order the engine runs component callbacks as objects are created,
 * activated, re-parented, stepped and destroyed. Probe components append "label.callback" strings
 * to one shared journal; a test builds a small hierarchy, acts on it, and compares the journal
 * with the exact list it expects. Calling take() after the set-up drops the entries made so far,
 * so the next comparison covers the action alone. Actions hung on a probe let a test change the
 * hierarchy from inside a callback. World services are covered too: one that throws in its frame,
 * and how often each is made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/log.h"
#include "runtime_test_support.h"

namespace {

// Global so that probes, and the captureless coroutine in the service test, can write to it. It
// outlives each test's world, hence the clear in SetUp.
std::vector<std::string> journal;
using Journal = std::vector<std::string>;

// Records every callback as "<label>.<callback>" and runs the action set for it, if any.
class Probe : public eng::Component {
  ENGINE_CLASS(Probe, eng::Component)
  std::string label;
  bool notePhysics = false;  // most tests leave physics steps out of the journal
  // Empty by default. For a probe added to an active object, creation and activation have already
  // run when probe() returns, so an action for those two must be set while the object is still
  // inactive.
  std::function<void(Probe&)> whenCreated, whenActivated, whenFirstFrame, whenFrame,
      whenDeactivated, whenDestroyed;

 protected:
  void onCreate() override { note("create", whenCreated); }
  void onActivate() override { note("activate", whenActivated); }
  void onFirstFrame() override { note("first", whenFirstFrame); }
  void onFrame() override { note("frame", whenFrame); }
  void onPhysicsStep() override {
    if (notePhysics) journal.push_back(label + ".physics");
  }
  void onDeactivate() override { note("deactivate", whenDeactivated); }
  void onDestroy() override { note("destroy", whenDestroyed); }

 private:
  // The entry is written before the action runs, so whatever the action causes appears after it: a
  // creation that activates another object reads "outer.create", then "inner.create".
  void note(const char* callback, const std::function<void(Probe&)>& action) {
    journal.push_back(label + "." + callback);
    if (action) action(*this);
  }
};

// Its order of -100 puts it ahead of plain probes that start in the same batch, whatever their
// place in the hierarchy.
class EarlyProbe : public Probe {
  ENGINE_CLASS(EarlyProbe, Probe)
  static void bind(eng::Binder<EarlyProbe>& b) { b.executionOrder(-100); }
};

}  // namespace

ENGINE_REGISTER(Probe)
ENGINE_REGISTER(EarlyProbe)

namespace {

struct LifecycleTest : runtime_test::WorldTest {
  void SetUp() override {
    WorldTest::SetUp();
    // Without this, entries left by an earlier test would stand at the front of this one's
    // journal.
    journal.clear();
  }
  // Adds a probe whose callbacks run once its label is set (as a scene would build it).
  template <typename T = Probe>
  T* probe(eng::GameObject* o, const std::string& label) {
    T* p;
    {
      // On an active object the callbacks would otherwise run inside addComponent, while the label
      // is still empty. They run when this block ends, before the pointer is returned.
      eng::World::Construction hold(world);
      p = o->addComponent<T>();
      p->label = label;
    }
    return p;
  }
  eng::GameObject* inactiveObject(const char* name, eng::GameObject* parent = nullptr) {
    // The object has no components yet when it is switched off, so this leaves nothing in the
    // journal, and a probe added later stays unstarted until the object becomes active.
    eng::GameObject* o = world.createObject(name, parent);
    o->setActive(false);
    return o;
  }
  // Hands over the journal and leaves it empty, so two calls in a row see separate stretches of
  // callbacks.
  Journal take() { return std::exchange(journal, {}); }
};

// ---- Creation and activation order

TEST_F(LifecycleTest, SubtreeStartsInExecutionOrderThenHierarchyOrder) {
  {
    eng::World::Construction hold(world);
    auto* root = world.createObject("Root");
    auto* a = world.createObject("A", root);
    auto* b = world.createObject("B", root);
    // Components are added in the order a, b, root, which matches neither expected order: b must
    // come first by its execution order, then root before a by hierarchy.
    a->addComponent<Probe>()->label = "a";
    b->addComponent<EarlyProbe>()->label = "b";
    root->addComponent<Probe>()->label = "root";
    EXPECT_TRUE(journal.empty());  // nothing starts while the hierarchy is being built
  }
  // Each component is created and activated before the next one is created; the creations are not
  // all run first.
  EXPECT_EQ(journal, (Journal{"b.create", "b.activate", "root.create", "root.activate", "a.create",
                              "a.activate"}));
}

TEST_F(LifecycleTest, CreationRunsOnceActivationEveryTime) {
  auto* o = world.createObject("O");
  auto* p = probe(o, "p");
  // Switching the object and switching the component must give the same pair of callbacks, and
  // neither may repeat the creation.
  o->setActive(false);
  o->setActive(true);
  p->setEnabled(false);
  p->setEnabled(true);
  EXPECT_EQ(take(), (Journal{"p.create", "p.activate", "p.deactivate", "p.activate", "p.deactivate",
                             "p.activate"}));
}

TEST_F(LifecycleTest, ActivatingAnActiveObjectDoesNothing) {
  auto* parent = inactiveObject("Parent");
  auto* child = world.createObject("Child", parent);
  probe(child, "child");
  child->setActive(true);  // already active itself; its parent keeps it inactive
  EXPECT_TRUE(take().empty());
  parent->setActive(true);
  EXPECT_EQ(take(), (Journal{"child.create", "child.activate"}));
  parent->setActive(true);
  child->setActive(true);
  EXPECT_TRUE(take().empty());
}

TEST_F(LifecycleTest, DeactivationRunsForTheActiveSubtreeInHierarchyOrder) {
  auto* root = world.createObject("Root");
  auto* a = world.createObject("A", root);
  auto* a1 = world.createObject("A1", a);
  auto* b = world.createObject("B", root);
  // Never active, so its probe has nothing to undo and must be absent from the list of
  // deactivations.
  auto* sleeping = inactiveObject("Sleeping", root);
  for (auto [o, label] : {std::pair{root, "root"}, {a, "a"}, {a1, "a1"}, {b, "b"}}) probe(o, label);
  probe(sleeping, "sleeping");
  take();
  root->setActive(false);
  EXPECT_EQ(take(), (Journal{"root.deactivate", "a.deactivate", "a1.deactivate", "b.deactivate"}));
  // Switching off the root changes what a1 is in the hierarchy but not a1's own flag, which is
  // what lets it come back when the root does.
  EXPECT_FALSE(a1->activeInHierarchy());
  EXPECT_TRUE(a1->activeSelf());
}

TEST_F(LifecycleTest, DisabledInSceneWaitsUntilEnabled) {
  auto* o = world.createObject("O");
  Probe* p;
  {
    eng::World::Construction hold(world);
    p = o->addComponent<Probe>();
    p->label = "p";
    // The object is active and only the component is off: creation still runs when the
    // construction ends, while activation, first frame and frames wait for the component to be
    // enabled.
    p->setEnabled(false);
  }
  world.step(0.1f);
  EXPECT_EQ(take(), (Journal{"p.create"}));
  p->setEnabled(true);
  world.step(0.1f);
  EXPECT_EQ(take(), (Journal{"p.activate", "p.first", "p.frame"}));
  p->setEnabled(false);
  // With the component disabled, switching its object off and on adds nothing, so the one entry
  // expected is from setEnabled(false).
  o->setActive(false);
  o->setActive(true);
  EXPECT_EQ(take(), (Journal{"p.deactivate"}));
}

TEST_F(LifecycleTest, ReparentingActivatesAndDeactivatesTheMovedSubtree) {
  auto* sleeping = inactiveObject("Sleeping");
  auto* awake = world.createObject("Awake");
  auto* mover = world.createObject("Mover", awake);
  probe(mover, "mover");
  take();
  mover->setParent(sleeping);
  EXPECT_EQ(take(), (Journal{"mover.deactivate"}));
  // Without a parent the mover is active again, since its own flag was never cleared. It is not
  // created a second time.
  mover->setParent(nullptr);
  EXPECT_EQ(take(), (Journal{"mover.activate"}));
}

// ---- First frame and per-frame callbacks

TEST_F(LifecycleTest, FirstFrameBeforeFrameAndNewcomersJoinThePass) {
  auto* o = world.createObject("O");
  probe(o, "p");
  auto* late = inactiveObject("Late");
  probe(late, "late");
  take();
  world.step(0.1f);
  EXPECT_EQ(take(), (Journal{"p.first", "p.frame"}));
  late->setActive(true);
  world.step(0.1f);
  // First frames form a pass that finishes before the frame pass begins, so late.first comes
  // before p.frame although p has been running for longer.
  EXPECT_EQ(take(),
            (Journal{"late.create", "late.activate", "late.first", "p.frame", "late.frame"}));
}

TEST_F(LifecycleTest, ActivatedDuringTheFirstFramePassJoinsIt) {
  auto* late = inactiveObject("Late");
  probe(late, "late");
  // The object becomes active while the first-frame pass is already under way. That pass must pick
  // it up, so it gets its first frame and its frame in the same step.
  probe(world.createObject("O"), "p")->whenFirstFrame = [late](Probe&) { late->setActive(true); };
  take();
  world.step(0.1f);
  EXPECT_EQ(take(), (Journal{"p.first", "late.create", "late.activate", "late.first", "p.frame",
                             "late.frame"}));
}

TEST_F(LifecycleTest, ActivatedDuringTheFramePassStartsNextFrame) {
  auto* late = inactiveObject("Late");
  probe(late, "late");
  auto* p = probe(world.createObject("O"), "p");
  // Uses up p's own first frame, so the step under test begins with p.frame.
  world.step(0.1f);
  p->whenFrame = [late](Probe&) { late->setActive(true); };
  take();
  world.step(0.1f);
  // Creation and activation run at once inside p's frame callback, but the first-frame pass is
  // over. The newcomer must not get a frame without a first frame, so both wait for the next step.
  EXPECT_EQ(take(), (Journal{"p.frame", "late.create", "late.activate"}));
  p->whenFrame = nullptr;
  world.step(0.1f);
  EXPECT_EQ(take(), (Journal{"late.first", "p.frame", "late.frame"}));
}

TEST_F(LifecycleTest, FirstFrameRunsOncePerLifetimeInTheFirstActiveFrame) {
  auto* o = world.createObject("O");
  probe(o, "p");
  o->setActive(false);
  world.step(0.1f);  // inactive through this frame: no first frame yet
  o->setActive(true);
  take();
  world.step(0.1f);
  EXPECT_EQ(take(), (Journal{"p.first", "p.frame"}));
  // Reactivation must not bring the first frame back: the component gets activate and then frame
  // only.
  o->setActive(false);
  o->setActive(true);
  world.step(0.1f);
  EXPECT_EQ(take(), (Journal{"p.deactivate", "p.activate", "p.frame"}));
}

TEST_F(LifecycleTest, PhysicsStepsRunAfterFirstFrameWhileEnabled) {
  auto* p = probe(world.createObject("O"), "p");
  p->notePhysics = true;
  take();
  // A step of 0.02 s yields one physics step here, and it falls between the first frame and the
  // frame.
  world.step(0.02f);
  EXPECT_EQ(take(), (Journal{"p.first", "p.physics", "p.frame"}));
  p->setEnabled(false);
  world.step(0.02f);
  EXPECT_EQ(take(), (Journal{"p.deactivate"}));
}

struct FlakyService : eng::WorldService {
  explicit FlakyService(eng::World&) {}
  int frames = 0;
  void frame() override {
    // Counted before the throw, so the total shows that the service is called again in the step
    // after a failure.
    ++frames;
    throw std::runtime_error("lost the device");
  }
};

TEST_F(LifecycleTest, AFailingServiceIsLoggedAndTheFrameGoesOn) {
  auto& service = world.service<FlakyService>();
  auto* p = probe(world.createObject("O"), "p");
  // The lambda has no captures, and should stay so: it is a temporary, and captures would die with
  // it while the coroutine is still suspended at waitFrame.
  p->startSequence([]() -> eng::Routine {
    co_await eng::waitFrame();
    journal.push_back("sequence resumed");  // sequences run after the services
  }());
  take();
  world.step(0.1f);
  world.step(0.1f);
  EXPECT_EQ(service.frames, 2);
  // The sequence was started before the first step, so it resumes at the end of that step. The
  // entry proves that the service's exception did not cut the frame short.
  EXPECT_EQ(take(), (Journal{"p.first", "p.frame", "sequence resumed", "p.frame"}));
  EXPECT_EQ(errors(),
            (std::vector<std::string>(2, "engine.service frame stopped: lost the device")));
}

struct CountedService : eng::WorldService {
  // The counter is static and so counts over all worlds, while the stored pointer tells which
  // world made this instance.
  explicit CountedService(eng::World& w) : world(&w) { ++made; }
  eng::World* world;
  static inline int made = 0;
};
struct OtherService : eng::WorldService {
  explicit OtherService(eng::World&) {}
};

// A service is made once per world, on the first ask; a later world (the slot of its type taken
// before) makes its own.
TEST(WorldServices, EachWorldMakesEachServiceOnceOnTheFirstAsk) {
  // The counter keeps its value between runs in the same process, so it has to start from zero
  // here.
  CountedService::made = 0;
  {
    eng::World world;
    auto& first = world.service<CountedService>();
    EXPECT_EQ(&world.service<CountedService>(), &first);
    // The two services are unrelated types; casting both to their common base makes the addresses
    // comparable.
    EXPECT_NE(static_cast<eng::WorldService*>(&world.service<OtherService>()),
              static_cast<eng::WorldService*>(&first));
    EXPECT_EQ(CountedService::made, 1);
  }
  eng::World later;
  auto& second = later.service<CountedService>();
  // The service received the world that asked for it, not the one already destroyed, and the count
  // of 2 below confirms that a new one was made.
  EXPECT_EQ(second.world, &later);
  EXPECT_EQ(&later.service<CountedService>(), &second);
  EXPECT_EQ(CountedService::made, 2);
}

// ---- Construction (scenes and templates)

TEST_F(LifecycleTest, InstantiatedFirstFrameWaitsForTheInstantiator) {
  auto* p = probe(world.createObject("Spawner"), "spawner");
  p->whenFirstFrame = [this](Probe&) {
    {
      // Ends inside the spawner's callback, so the new objects are created and activated between
      // "built" and "spawner.returns". Their first frames wait until the spawner's callback has
      // returned, then run in the same pass.
      eng::World::Construction hold(world);
      auto* root = world.createObject("Spawned");
      // The child's component is added before the root's, yet the root's must start first.
      world.createObject("Part", root)->addComponent<Probe>()->label = "part";
      root->addComponent<Probe>()->label = "spawned";
      journal.push_back("built");
    }
    journal.push_back("spawner.returns");
  };
  take();
  world.step(0.1f);
  EXPECT_EQ(take(), (Journal{"spawner.first", "built", "spawned.create", "spawned.activate",
                             "part.create", "part.activate", "spawner.returns", "spawned.first",
                             "part.first", "spawner.frame", "spawned.frame", "part.frame"}));
}

TEST_F(LifecycleTest, ActivationDuringConstructionStartsWhenItEnds) {
  auto* existing = inactiveObject("Existing");
  probe(existing, "existing");
  {
    eng::World::Construction hold(world);
    // During construction this only makes the object due to start; its callbacks run when the
    // block ends, ahead of those of the object made after it.
    existing->setActive(true);
    world.createObject("New")->addComponent<Probe>()->label = "new";
    EXPECT_TRUE(journal.empty());
  }
  EXPECT_EQ(take(),
            (Journal{"existing.create", "existing.activate", "new.create", "new.activate"}));
}

TEST_F(LifecycleTest, DeactivationDuringConstructionRunsAtOnce) {
  auto* existing = world.createObject("Existing");
  probe(existing, "existing");
  auto* sleeping = inactiveObject("Sleeping");
  auto* moved = world.createObject("Moved");
  probe(moved, "moved");
  take();
  {
    eng::World::Construction hold(world);
    // Only starting is held back. Both deactivations, by switching off and by moving under an
    // inactive parent, must be in the journal before the block ends, and its end must not start
    // either again.
    existing->setActive(false);
    moved->setParent(sleeping);
    EXPECT_EQ(take(), (Journal{"existing.deactivate", "moved.deactivate"}));
  }
  EXPECT_TRUE(take().empty());
  world.step(0.1f);
  EXPECT_TRUE(take().empty());  // neither runs frames while inactive
}

// ---- Changing the hierarchy from inside callbacks

struct NestedCase {
  // Also used as the suffix of the test's name, so it may hold only letters, digits and
  // underscores.
  const char* name;
  // Runs in the creation callback of "first"; `later` is a sibling that starts after it.
  std::function<void(eng::World&, Probe& first, eng::GameObject* later)> action;
  Journal expected;  // the journal of activating the parent, then of one frame
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of the bytes of the struct.
void PrintTo(const NestedCase& c, std::ostream* os) {
  *os << c.name;
}

class NestedInCreation : public LifecycleTest, public ::testing::WithParamInterface<NestedCase> {};

TEST_P(NestedInCreation, KeepsTheCallbackOrder) {
  // Inactive from the start, so the creation action can be set before "first" is created, and the
  // journal is still empty when the parent is switched on.
  auto* parent = inactiveObject("Parent");
  auto* first = world.createObject("First", parent);
  auto* later = world.createObject("Later", parent);
  probe(first, "first")->whenCreated = [this, later](Probe& self) {
    GetParam().action(world, self, later);
  };
  probe(later, "later");
  parent->setActive(true);
  world.step(0.1f);
  EXPECT_EQ(journal, GetParam().expected);
}

// Whether a component is still due to start is checked right before each callback: a sibling
// switched off in time is never created, and an object that switches itself off in its creation
// callback gets no activation.
const NestedCase kNestedCases[] = {
    {"DeactivateALaterSibling",
     [](eng::World&, Probe&, eng::GameObject* later) { later->setActive(false); },
     {"first.create", "first.activate", "first.first", "first.frame"}},
    {"DeactivateItsOwnObject",
     [](eng::World&, Probe& self, eng::GameObject*) { self.gameObject().setActive(false); },
     {"first.create", "later.create", "later.activate", "later.first", "later.frame"}},
    {"DestroyItselfAndKeepUsingIt",
     [](eng::World& w, Probe& self, eng::GameObject*) {
       // Destruction waits for the end of the frame, so the object stays usable, is activated and
       // gets one frame before it is deactivated and destroyed.
       w.destroy(&self.gameObject());
       journal.push_back(self.gameObject().name() + " still there");
     },
     {"first.create", "First still there", "first.activate", "later.create", "later.activate",
      "first.first", "later.first", "first.frame", "later.frame", "first.deactivate",
      "first.destroy"}},
    {"ReparentALaterSiblingAway",
     [](eng::World& w, Probe&, eng::GameObject* later) {
       auto* elsewhere = w.createObject("Elsewhere");
       elsewhere->setActive(false);
       later->setParent(elsewhere);
     },
     {"first.create", "first.activate", "first.first", "first.frame"}},
    {"InstantiateUnderItsObject",
     [](eng::World& w, Probe& self, eng::GameObject*) {
       // The construction ends inside the creation callback of "first", so the spawned probe is
       // created and activated before "first" itself is activated, and keeps that lead in the
       // first frame and frame.
       eng::World::Construction hold(w);
       w.createObject("Spawned", &self.gameObject())->addComponent<Probe>()->label = "spawned";
     },
     {"first.create", "spawned.create", "spawned.activate", "first.activate", "later.create",
      "later.activate", "spawned.first", "first.first", "later.first", "spawned.frame",
      "first.frame", "later.frame"}},
};

INSTANTIATE_TEST_SUITE_P(Lifecycle, NestedInCreation, ::testing::ValuesIn(kNestedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, NestedActivationInsideCreation) {
  auto* inner = inactiveObject("Inner");
  probe(inner, "inner");
  auto* outer = inactiveObject("Outer");
  // The nested activation completes inside the outer creation callback, so inner is fully started
  // before outer is activated.
  probe(outer, "outer")->whenCreated = [inner](Probe&) { inner->setActive(true); };
  take();
  outer->setActive(true);
  EXPECT_EQ(take(), (Journal{"outer.create", "inner.create", "inner.activate", "outer.activate"}));
}

TEST_F(LifecycleTest, AddingComponentsDuringDeactivationIsSafe) {
  auto* o = world.createObject("O");
  probe(o, "p")->whenDeactivated = [](Probe& self) {
    // Enough additions to move the object's component storage.
    for (int i = 0; i < 16; ++i) self.gameObject().addComponent<Probe>()->label = "extra";
  };
  probe(o, "q");
  take();
  o->setActive(false);
  // The walk over the components must reach q although the storage changed under it, and the
  // extras get no callbacks because their object is inactive.
  EXPECT_EQ(take(), (Journal{"p.deactivate", "q.deactivate"}));
  o->setActive(true);
  // 34 entries: p and q were created before and add one activation each, while each of the 16
  // extras adds a creation and an activation.
  EXPECT_EQ(take().size(), 2u + 2u * 16u);  // p, q and every extra start
}

// ---- Destruction

TEST_F(LifecycleTest, DestructionAtEndOfFrameWithSafeHandles) {
  auto* o = world.createObject("O");
  auto* p = probe(o, "p");
  eng::Ref<Probe> handle(p);
  eng::Ref<eng::GameObject> objectHandle(o);
  world.destroy(o);
  EXPECT_TRUE(handle);  // still there until the frame ends
  take();
  world.step(0.1f);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(objectHandle);
  // An object marked for destruction still takes part in the rest of the frame, its first frame
  // included.
  EXPECT_EQ(take(), (Journal{"p.first", "p.frame", "p.deactivate", "p.destroy"}));
  EXPECT_THROW((void)handle->label, eng::MissingReference);
}

TEST_F(LifecycleTest, DestructionCallbacksDependOnWhatRan) {
  auto* active = world.createObject("Active");
  probe(active, "active");
  auto* deactivated = world.createObject("Deactivated");
  probe(deactivated, "deactivated");
  deactivated->setActive(false);
  auto* neverActive = inactiveObject("NeverActive");
  probe(neverActive, "never");
  take();
  // What ran decides what is undone: the active one is deactivated and destroyed, the one already
  // deactivated is only destroyed, and the one never created gets no callback at all.
  for (auto* o : {active, deactivated, neverActive}) world.destroy(o);
  world.step(0.1f);
  EXPECT_EQ(take(), (Journal{"active.first", "active.frame", "active.deactivate", "active.destroy",
                             "deactivated.destroy"}));
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesItsNeighbours) {
  auto* o = world.createObject("O");
  auto* doomed = probe(o, "doomed");
  probe(o, "kept");
  world.step(0.1f);
  take();
  world.destroy(doomed);
  // Asking twice before the frame ends must still give a single deactivation and a single
  // destruction.
  world.destroy(doomed);
  world.step(0.1f);
  EXPECT_EQ(take(), (Journal{"doomed.frame", "kept.frame", "doomed.deactivate", "doomed.destroy"}));
  EXPECT_EQ(o->components().size(), 1u);
  world.step(0.1f);
  EXPECT_EQ(take(), (Journal{"kept.frame"}));
}

TEST_F(LifecycleTest, DestructionRequestedInDestructionCallbacksRunsInTheSamePass) {
  auto* second = world.createObject("Second");
  probe(second, "second");
  auto* first = world.createObject("First");
  // This request arrives while the destruction pass is running, and the pass must go on until no
  // requests remain instead of leaving "second" for the next step.
  probe(first, "first")->whenDestroyed = [this, second](Probe&) { world.destroy(second); };
  world.destroy(first);
  take();
  world.step(0.1f);
  EXPECT_EQ(take(),
            (Journal{"second.first", "first.first", "second.frame", "first.frame",
                     "first.deactivate", "first.destroy", "second.deactivate", "second.destroy"}));
  EXPECT_TRUE(world.sceneRoots().empty());
}

TEST_F(LifecycleTest, ObjectsAddedToADyingTreeDieWithIt) {
  auto* root = world.createObject("Root");
  auto* child = world.createObject("Child", root);
  probe(child, "child")->whenDestroyed = [this, root](Probe&) {
    // Adds a child to a root that is already being destroyed. Neither the new object nor its probe
    // may survive the step.
    world.createObject("Orphan", root)->addComponent<Probe>()->label = "orphan";
  };
  world.destroy(root);
  world.step(0.1f);
  EXPECT_TRUE(world.sceneRoots().empty());
  EXPECT_TRUE(world.findObjectsOfType(Probe::staticClass(), true).empty());
}

TEST_F(LifecycleTest, ADyingTreeCannotBeTakenApart) {
  auto* root = world.createObject("Root");
  auto* child = world.createObject("Child", root);
  probe(child, "child");
  // Moving the child out would let it escape its parent's destruction, so the move is refused with
  // an error in the log and the child goes with the root.
  probe(root, "root")->whenDestroyed = [child](Probe&) { child->setParent(nullptr); };
  world.destroy(root);
  world.step(0.1f);
  EXPECT_TRUE(world.sceneRoots().empty());
  EXPECT_EQ(
      errors(),
      (std::vector<std::string>{"cannot re-parent /Root/Child while /Root is being destroyed"}));
}

}  // namespace
