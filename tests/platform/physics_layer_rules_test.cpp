// Layer rules: which layers' colliders meet in the simulation (solid contacts, trigger events),
// the kit's table of them, and an object moved to a layer with other rules.
#include <gtest/gtest.h>

#include "physics_test_support.h"
#include "platform/kit/common/layers.h"
#include "platform/physics/collision_listener.h"
#include "platform/physics/layer_rules.h"
#include "platform/physics/physics.h"

namespace {

// Counts the trigger entries its object receives.
class EnterCounter : public eng::Component, public eng::CollisionListener {
  ENGINE_CLASS(EnterCounter, eng::Component)
  int enters = 0;

 protected:
  void onTriggerEnter(eng::Collider&) override { ++enters; }
};

}  // namespace

ENGINE_REGISTER(EnterCounter)

namespace {

// Layers the kit leaves alone, given rules of their own for the test and set back after it.
constexpr int kFloor = 20;
constexpr int kFalling = 21;
constexpr int kGhost = 22;  // meets neither the floor's solids nor the volume's trigger
constexpr int kVolume = 23;

struct LayerRulesTest : physics_test::PhysicsTest {
  LayerRulesTest() {
    eng::LayerRules& rules = eng::layerRules();
    rules.setSolidsMeet(kGhost, kFloor, false);
    rules.setTriggerMeets(kVolume, kGhost, false);
  }
  ~LayerRulesTest() override { eng::layerRules() = saved_; }

  // A 1 m body dropped from 2 m onto a floor at 0: whether it rests on the floor.
  bool landsOnFloor(int floorLayer, int bodyLayer) {
    box("Floor", {0, -0.5f, 0}, {10, 1, 10})->setLayer(floorLayer);
    eng::GameObject* falling = body("Falling", {0, 2, 0}, glm::vec3(1));
    falling->setLayer(bodyLayer);
    runFor(1.5f);
    return position(falling).y > 0;
  }
  // A kinematic 1 m body carried down through a 2 m trigger volume: the entries it reports.
  int entersVolume(int volumeLayer, int moverLayer) {
    eng::GameObject* volume = box("Volume", {0, 0, 0}, {2, 2, 2}, true);
    volume->setLayer(volumeLayer);
    auto* counter = volume->addComponent<EnterCounter>();
    eng::GameObject* mover = body("Mover", {0, 3, 0}, glm::vec3(1), true);
    mover->setLayer(moverLayer);
    for (int i = 0; i < 60; ++i) {
      mover->transform().localPosition.y -= 0.1f;
      steps(1);
    }
    return counter->enters;
  }

 private:
  eng::LayerRules saved_ = eng::layerRules();
};

struct MeetCase {
  const char* name;
  int floorOrVolume;
  int other;
  bool meets;
};

struct SolidLayersTest : LayerRulesTest, ::testing::WithParamInterface<MeetCase> {};

TEST_P(SolidLayersTest, BodyLandsOnlyWhereTheLayersMeet) {
  EXPECT_EQ(landsOnFloor(GetParam().floorOrVolume, GetParam().other), GetParam().meets);
}

INSTANTIATE_TEST_SUITE_P(Pairs, SolidLayersTest,
                         ::testing::Values(MeetCase{"SameLayer", kFloor, kFloor, true},
                                           MeetCase{"OtherLayer", kFloor, kFalling, true},
                                           MeetCase{"KeptApart", kFloor, kGhost, false},
                                           MeetCase{"KeptApartEitherWay", kGhost, kFloor, false},
                                           MeetCase{"TriggerRuleOnly", kVolume, kGhost, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TriggerLayersTest : LayerRulesTest, ::testing::WithParamInterface<MeetCase> {};

TEST_P(TriggerLayersTest, VolumeReportsOnlyLayersItMeets) {
  EXPECT_EQ(entersVolume(GetParam().floorOrVolume, GetParam().other), GetParam().meets ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Pairs, TriggerLayersTest,
                         ::testing::Values(MeetCase{"Met", kVolume, kFalling, true},
                                           MeetCase{"KeptOut", kVolume, kGhost, false},
                                           MeetCase{"RuleIsTheVolumes", kGhost, kVolume, true},
                                           MeetCase{"SolidRuleOnly", kFloor, kGhost, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A body resting on the floor, moved to a layer the floor does not meet, falls through it; moved
// back in the air, it lands again.
TEST_F(LayerRulesTest, BodyMovedToAnotherLayerIsJudgedAnew) {
  ASSERT_TRUE(landsOnFloor(kFloor, kFalling));
  eng::GameObject* falling = world.findByPath("/Falling");
  falling->setLayer(kGhost);
  runFor(0.5f);
  EXPECT_LT(position(falling).y, 0);
  falling->setLayer(kFalling);
  falling->transform().localPosition = {0, 2, 0};
  runFor(1.5f);
  EXPECT_GT(position(falling).y, 0);
}

// The same for a trigger volume and a standalone collider: a volume moved off the ghost rules
// meets the kinematic ghost still inside it.
TEST_F(LayerRulesTest, VolumeMovedToAnotherLayerIsJudgedAnew) {
  eng::GameObject* volume = box("Volume", {0, 0, 0}, {2, 2, 2}, true);
  volume->setLayer(kVolume);
  auto* counter = volume->addComponent<EnterCounter>();
  body("Ghost", {0, 0, 0}, glm::vec3(1), true)->setLayer(kGhost);
  steps(3);
  EXPECT_EQ(counter->enters, 0);
  volume->setLayer(kFalling);
  steps(3);
  EXPECT_EQ(counter->enters, 1);
}

// The kit's table: pickups' triggers are for the player; soldiers' capsules and hit zones do not
// push the dead or loose pickups; everything else meets as before.
TEST(KitLayerRules, PickupsAndTheDeadKeepOutOfTheCrowd) {
  namespace L = kit::layers;
  const eng::LayerRules& rules = eng::layerRules();
  struct Pair {
    int a, b;
    bool solidsMeet, triggerOfAMeetsB;
  };
  const Pair table[] = {
      {L::Pickup, L::Player, true, true},     {L::Pickup, L::Default, true, true},
      {L::Pickup, L::Enemy, false, false},    {L::Pickup, L::EnemyHitZone, false, false},
      {L::Pickup, L::DeadBody, true, false},  {L::Pickup, L::Pickup, true, false},
      {L::DeadBody, L::Enemy, false, true},   {L::DeadBody, L::EnemyHitZone, false, true},
      {L::DeadBody, L::Player, true, true},   {L::DeadBody, L::Default, true, true},
      {L::DeadBody, L::DeadBody, true, true}, {L::Enemy, L::Enemy, true, true},
      {L::Enemy, L::Player, true, true},      {L::Trigger, L::Enemy, true, true},
      {L::Trigger, L::Pickup, true, true},    {L::EnemyHitZone, L::Default, true, true},
  };
  for (const Pair& p : table) {
    SCOPED_TRACE(testing::Message() << "layers " << p.a << " and " << p.b);
    EXPECT_EQ(rules.solidsMeet(p.a, p.b), p.solidsMeet);
    EXPECT_EQ(rules.solidsMeet(p.b, p.a), p.solidsMeet);
    EXPECT_EQ(rules.triggerMeets(p.a, p.b), p.triggerOfAMeetsB);
  }
}

}  // namespace
