#include <gtest/gtest.h>

#include "platform/runtime/component.h"
#include "platform/runtime/log.h"

namespace {

std::vector<std::string> journal;

// Records every callback as "<name>.<callback>".
class Probe : public eng::Component {
  ENGINE_CLASS(Probe, eng::Component)
  std::string label;
  std::function<void(Probe&)> whenCreated;
  void onCreate() override {
    journal.push_back(label + ".create");
    if (whenCreated) whenCreated(*this);
  }
  void onActivate() override { journal.push_back(label + ".activate"); }
  void onFirstFrame() override { journal.push_back(label + ".first"); }
  void onFrame() override { journal.push_back(label + ".frame"); }
  void onDeactivate() override { journal.push_back(label + ".deactivate"); }
  void onDestroy() override { journal.push_back(label + ".destroy"); }
};

class EarlyProbe : public Probe {
  ENGINE_CLASS(EarlyProbe, Probe)
  static void bind(eng::Binder<EarlyProbe>& b) { b.executionOrder(-100); }
};

}  // namespace

ENGINE_REGISTER(Probe)
ENGINE_REGISTER(EarlyProbe)

namespace {

struct LifecycleTest : ::testing::Test {
  eng::World world;
  void SetUp() override {
    journal.clear();
    eng::Log::drain();
  }
  template <typename T = Probe>
  T* probe(eng::GameObject* o, std::string label) {
    T* p;
    {
      eng::World::Construction hold(world);
      p = o->addComponent<T>();
      p->label = std::move(label);
    }
    return p;
  }
};

TEST_F(LifecycleTest, SubtreeStartsInExecutionOrderThenHierarchyOrder) {
  {
    eng::World::Construction hold(world);
    auto* root = world.createObject("Root");
    auto* a = world.createObject("A", root);
    auto* b = world.createObject("B", root);
    a->addComponent<Probe>()->label = "a";
    b->addComponent<EarlyProbe>()->label = "b";
    root->addComponent<Probe>()->label = "root";
    EXPECT_TRUE(journal.empty());  // nothing starts while the hierarchy is being built
  }
  EXPECT_EQ(journal, (std::vector<std::string>{"b.create", "b.activate", "root.create",
                                               "root.activate", "a.create", "a.activate"}));
}

TEST_F(LifecycleTest, FirstFrameBeforeFrameAndNewcomersJoinThePass) {
  auto* o = world.createObject("O");
  auto* p = probe(o, "p");
  auto* late = world.createObject("Late");
  late->setActive(false);
  probe(late, "late");
  p->whenCreated = nullptr;
  journal.clear();
  world.step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.first", "p.frame"}));
  journal.clear();
  late->setActive(true);
  world.step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"late.create", "late.activate", "late.first",
                                               "p.frame", "late.frame"}));
}

TEST_F(LifecycleTest, NestedActivationInsideCreation) {
  auto* outer = world.createObject("Outer");
  auto* inner = world.createObject("Inner");
  inner->setActive(false);
  probe(inner, "inner");
  outer->setActive(false);
  probe(outer, "outer")->whenCreated = [inner](Probe&) { inner->setActive(true); };
  journal.clear();
  outer->setActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"outer.create", "inner.create", "inner.activate",
                                               "outer.activate"}));
}

TEST_F(LifecycleTest, DisabledInSceneWaitsUntilEnabled) {
  auto* o = world.createObject("O");
  Probe* p;
  {
    eng::World::Construction hold(world);
    p = o->addComponent<Probe>();
    p->label = "p";
    p->setEnabled(false);
  }
  world.step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.create"}));
  journal.clear();
  p->setEnabled(true);
  world.step(0.1f);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.activate", "p.first", "p.frame"}));
  journal.clear();
  p->setEnabled(false);
  o->setActive(false);
  o->setActive(true);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.deactivate"}));
}

TEST_F(LifecycleTest, DestructionAtEndOfFrameWithSafeHandles) {
  auto* o = world.createObject("O");
  auto* p = probe(o, "p");
  eng::Ref<Probe> handle(p);
  eng::Ref<eng::GameObject> objectHandle(o);
  world.destroy(o);
  EXPECT_TRUE(handle);  // still there until the frame ends
  journal.clear();
  world.step(0.1f);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(objectHandle);
  EXPECT_EQ(journal, (std::vector<std::string>{"p.first", "p.frame", "p.deactivate", "p.destroy"}));
  EXPECT_THROW(handle->label, eng::MissingReference);
}

}  // namespace
