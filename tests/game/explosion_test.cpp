// The game's area explosion and the breakable security camera on their own: the blast's falloff,
// each receiver hurt once however many of its colliders the blast reaches, and a camera that
// breaks once however often it is hit.
#include "combat/explosion.h"

#include <gtest/gtest.h>

#include "../platform/runtime_test_support.h"
#include "combat/breakable_object_new.h"
#include "core/damage_receiver.h"
#include "devices/laser.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/effects/fracturable_object.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/particle_emitter.h"

namespace game_test {

// Stands in for a drone: it records the blasts that reach it.
class BlastRecorder : public DamageReceiver {
  ENGINE_CLASS(BlastRecorder, DamageReceiver)
  std::vector<DamageReport> reports;
  // Keeps every report, not just the last, so that a receiver hurt once per collider would show as
  // two entries.
  void receiveDamage(const DamageReport& report) override { reports.push_back(report); }
  static void bind(eng::Binder<BlastRecorder>&) {}
};

namespace {

struct FalloffCase {
  float distance;
  float radius;
  float factor;
};

TEST(ExplosionFalloff, IsFullAtTheCentreThreeQuartersHalfWayAndNoneFromTheRadiusOn) {
  // The factors fit 1 - (distance / radius)²: 2.5 m of 5 gives 1 - 0.25 = 0.75. At 7 m of 5 that
  // would be negative, and 0 is expected instead. A radius of 0 would divide 0 by 0 at the centre;
  // it too must give 0.
  for (const FalloffCase& c : {FalloffCase{0, 5, 1}, FalloffCase{2.5f, 5, 0.75f},
                               FalloffCase{5, 5, 0}, FalloffCase{7, 5, 0}, FalloffCase{0, 0, 0}})
    EXPECT_FLOAT_EQ(Explosion::falloff(c.distance, c.radius), c.factor)
        << "at " << c.distance << " m of a " << c.radius << " m blast";
}

class ExplosionTest : public runtime_test::WorldTest {
 protected:
  // A receiver at `position` with two colliders and a rigid body.
  BlastRecorder* drone(const char* name, glm::vec3 position) {
    eng::GameObject* object = world.createObject(name);
    object->transform().setPosition(position);
    object->addComponent<eng::BoxCollider>();
    object->addComponent<eng::SphereCollider>();
    // Without gravity the body has no speed of its own when the blast comes, so the velocity read
    // afterwards is the push alone.
    object->addComponent<eng::Rigidbody>()->useGravity = false;
    return object->addComponent<BlastRecorder>();
  }

  void explodeAtOrigin() {
    eng::GameObject* blast = world.createObject("Blast");
    // Held inactive while its fields are set, because the blast goes off inside setActive(true):
    // the test reads the reports without another step.
    blast->setActive(false);
    auto* explosion = blast->addComponent<Explosion>();
    explosion->effectRadius = 5;
    explosion->effectDamage = 40;
    explosion->effectForce = 5;
    explosion->effectLayers = {0};
    blast->setActive(true);
  }
};

TEST_F(ExplosionTest, HurtsEachReceiverOnceByItsFalloffAndPushesItSideways) {
  BlastRecorder* centre = drone("Centre", {0, 0, 0});
  BlastRecorder* half = drone("Half", {2.5f, 0, 0});
  BlastRecorder* edge = drone("Edge", {0, 0, 5});
  steps(1);
  explodeAtOrigin();

  ASSERT_EQ(centre->reports.size(), 1u);
  EXPECT_FLOAT_EQ(centre->reports[0].damage, 40);
  EXPECT_TRUE(centre->reports[0].isExplosion);
  ASSERT_EQ(half->reports.size(), 1u);
  // 2.5 m from the centre of a 5 m blast the factor is 0.75, and 40 × 0.75 = 30.
  EXPECT_FLOAT_EQ(half->reports[0].damage, 30);
  // This drone's position is exactly 5 m away, where the falloff is 0. Whether a report of 0
  // reaches it or none at all is left open: an empty list passes too.
  for (const DamageReport& report : edge->reports) EXPECT_EQ(report.damage, 0);

  // The push follows the offset from the blast, which is zero here, so full damage comes with no
  // movement.
  EXPECT_EQ(centre->getComponent<eng::Rigidbody>()->velocity(), glm::vec3(0));
  // Two colliders pushed, each by 2.5 × 0.75 × 5 sideways, on a body of 1 kg.
  const glm::vec3 pushed = half->getComponent<eng::Rigidbody>()->velocity();
  // The 2.5 is the offset itself, not a unit direction, so distance adds to the push while the
  // falloff takes from it; the sum is 18.75 m/s.
  EXPECT_NEAR(pushed.x, 2 * 2.5f * 0.75f * 5, 1e-3f);
  EXPECT_FLOAT_EQ(pushed.y, 0);
}

class BreakableCameraTest : public runtime_test::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // Must be there before anything breaks: the tests reach it through FracturableObject::Instance
    // to count the fragments.
    world.createObject("Fracture")->addComponent<kit::FracturableObject>();
    eng::GameObject* head = world.createObject("Head");
    sweep = head->addComponent<eng::Animator>();
    eng::GameObject* motor = world.createObject("Motor");
    motorSound = motor->addComponent<eng::AudioSource>();
    eng::GameObject* sight = world.createObject("Sight");
    line = sight->addComponent<eng::LineRenderer>();
    laser = sight->addComponent<Laser>();
    // The laser refers to the head with the sweep animator and the motor with the sound; through
    // it, breaking the camera has to stop both.
    laser->Camera = head;
    laser->CameraAS = motor;

    eng::GameObject* object = world.createObject("SecurityCamera");
    box = object->addComponent<eng::BoxCollider>();
    object->addComponent<eng::AudioSource>()->clip = "camera_break";
    camera = object->addComponent<BreakableObjectNew>();
    camera->_Laser = laser;
    eng::GameObject* body = world.createObject("Body", object);
    body->addComponent<eng::BoxCollider>();
    camera->BreakAbleObjectMeshes = {body};
    camera->TargetFragments = 4;
    sparks = world.createObject("Sparks", object);
    // Off at first, so that finding it active later shows the break switched it on.
    sparks->setActive(false);
    camera->electricParticlObj = sparks;
    steps(1);
  }

  eng::Animator* sweep = nullptr;
  eng::AudioSource* motorSound = nullptr;
  eng::LineRenderer* line = nullptr;
  Laser* laser = nullptr;
  eng::BoxCollider* box = nullptr;
  BreakableObjectNew* camera = nullptr;
  eng::GameObject* sparks = nullptr;
};

TEST_F(BreakableCameraTest, BreaksOnceWhenItsHitPointsRunOutAndSilencesItsAlarm) {
  // The camera starts with 150 hit points: 100 leaves 50 and it holds, and the next 50 brings it
  // to exactly 0, which already breaks it.
  camera->ApplyDamage(100);
  EXPECT_FALSE(camera->broken);
  EXPECT_TRUE(laser->enabled());

  camera->ApplyDamage(50);
  EXPECT_TRUE(camera->broken);
  EXPECT_EQ(kit::FracturableObject::Instance->liveFragments(), 4);
  EXPECT_TRUE(sparks->activeSelf());
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(laser->enabled());
  EXPECT_FALSE(line->enabled());
  EXPECT_FALSE(sweep->enabled());
  EXPECT_FALSE(motorSound->enabled());

  camera->ApplyDamage(30);
  // Damage still counts after the break, 0 - 30 = -30, but the fracture does not run again: 4
  // fragments, not 8.
  EXPECT_FLOAT_EQ(camera->hitPoints, -30);
  EXPECT_EQ(kit::FracturableObject::Instance->liveFragments(), 4);
}

TEST_F(BreakableCameraTest, TakesThePlayersShotsButNotBlasts) {
  // The last flag marks a blast, the one before it the player's shot. Either 200 would be enough
  // to break the camera, so the untouched 150 shows that the blast was ignored altogether.
  camera->receiveDamage({200, {}, {}, nullptr, false, true});
  EXPECT_FLOAT_EQ(camera->hitPoints, 150);
  camera->receiveDamage({200, {}, {}, nullptr, true, false});
  EXPECT_TRUE(camera->broken);
}

TEST(BreakableCameraBurst, RoundsTheEmissionRateHalvesToEven) {
  // The two halves tell the rounding modes apart: rounding halves up would give 3 and 4, cutting
  // off the fraction 2 and 3; only halves to even gives 2 and 4.
  EXPECT_EQ(BreakableObjectNew::burstOf(2.5f), 2);
  EXPECT_EQ(BreakableObjectNew::burstOf(3.5f), 4);
  EXPECT_EQ(BreakableObjectNew::burstOf(3.4f), 3);
}

}  // namespace
}  // namespace game_test

ENGINE_REGISTER(game_test::BlastRecorder)
