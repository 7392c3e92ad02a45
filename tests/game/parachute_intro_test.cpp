// The first mission's parachute intro in the Gameplay scene: every step at its time, the skip
// that cancels what is pending and lands at once, and a landing timed before the switch to the
// first-person parachute camera.
#include <functional>
#include <string>
#include <vector>

#include "core/reference_manager.h"
#include "drill_level.h"
#include "gameplay_scene.h"
#include "hud/ui_controller.h"
#include "missions/intro_anim_control.h"
#include "platform/anim/animator.h"
#include "platform/anim/constant_motion.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/button.h"

namespace game_test {
namespace {

// Runs IntroAnimControl through a timeline of known waits in the loaded Gameplay scene and watches
// which parts it switches on and off. SetUp builds an inactive intro from plain objects, begin()
// activates it and marks time zero, and runTo() moves the game clock to moments counted from
// there. A landing, whether it comes by time or by skip, shows as a call the drill level counts
// under AfterAnimSeq, and each test expects exactly one. The border, fade and skip button belong
// to the scene's own HUD.
class ParachuteIntro : public GameplaySceneTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(loadGameplay());
    hud = world->findObjectOfType<UIController>();
    eng::GameObject* level = world->createObject("Level01");
    // Created inactive so that the drill's own opening does not run beside the intro; it is here
    // to count the calls it receives.
    level->setActive(false);
    level01 = level->addComponent<DrillLevel>();
    ReferenceManager::Instance->Level01 = level01;

    eng::GameObject* root = world->createObject("Intro");
    // The root stays off until begin(), so the intro does not start before its parts and waits are
    // filled in. The component must exist before the first part() call, which parents to its
    // object.
    root->setActive(false);
    intro = root->addComponent<IntroAnimControl>();
    intro->HeliSound = sound("HeliSound");
    intro->PlaneSound = sound("PlaneSound");
    intro->ParachuteAirSound = sound("ParachuteAirSound");
    intro->HeliIntroAnim = part("HeliIntroAnim", true);
    intro->GunThrowAnim = part("GunThrowAnim");
    intro->GunThrowParachute = part("GunThrowParachute");
    intro->GunThrowObj = part("GunThrowObj");
    intro->PlaneAnim = part("PlaneAnim");
    intro->PlaneCamTarget = part("PlaneCamTarget", true);
    intro->PlaneCamTarget->addComponent<eng::ConstantMotion>()->angularVelocity = {0, 30, 0};
    intro->PlaneBack = part("PlaneBack", true);
    // Disabled here so that the timeline can see the intro enable it at 6 s.
    intro->PlaneBack->addComponent<eng::Animator>()->setEnabled(false);
    intro->Solider_JumperParent = part("Solider_JumperParent", true);
    intro->Solider_Jumper = part("Solider_Jumper", false, intro->Solider_JumperParent.get());
    auto* jump = intro->Solider_Jumper->addComponent<eng::Animator>();
    // The timeline reads this parameter back with GetBool to see the jump triggered at 7.5 s.
    jump->parameters.push_back({.name = "Go"});
    intro->Solider_JumperParent->setActive(false);
    intro->Soldier_Parachute = part("Soldier_Parachute");
    intro->ParachuteCam = part("ParachuteCam", true, intro->Soldier_Parachute.get());
    intro->FPSCam_Parachute = part("FPSCam_Parachute", false, intro->Soldier_Parachute.get());

    // The waits chain, they are not times from the start. The gun lands at 1 + 2 = 3 s; from there
    // the camera target stops at 3 + 1.5 = 4.5 and the plane's back starts to open at 3 + 3 = 6.
    // It is open at 7, the jump comes at 7.5 and the parachute opens at 8.5. The last two waits
    // both count from that opening: 10.5 and 12.5. A changed value moves every later moment that
    // builds on it.
    intro->intialTime_BeforeHeliReach = 1;
    intro->time_BeforeGunReachGround = 2;
    intro->time_PlaneAnimCamTargetRotStop = 1.5f;
    intro->time_BeforePlaneBackStartsOpen = 3;
    intro->time_BeforePlaneBackisOpen = 1;
    intro->time_BeforeJumping = 0.5f;
    intro->time_Jumping_OpeningParachute = 1;
    intro->time_Parachute_till_FPSParachute = 2;
    intro->time_Parachute_till_Land = 4;
  }

  // `active` is the object's own flag, whatever its parent's: ParachuteCam is made active under a
  // Soldier_Parachute that is still off.
  eng::GameObject* part(const std::string& name, bool active = false,
                        eng::GameObject* parent = nullptr) {
    eng::GameObject* object = world->createObject(name, parent ? parent : &intro->gameObject());
    object->setActive(active);
    return object;
  }
  eng::AudioSource* sound(const std::string& name) {
    auto* source = part(name, true)->addComponent<eng::AudioSource>();
    // Every source starts disabled, so an enabled one has been switched on by the intro.
    source->setEnabled(false);
    return source;
  }

  // The first frame runs before `start` is read, so the intro's waits and runTo() count from the
  // same moment.
  void begin() {
    intro->gameObject().setActive(true);
    steps(1);
    start = world->time.gameTime;
  }
  // Seconds of game time since the intro's first frame.
  void runTo(double seconds) { runFor(static_cast<float>(start + seconds - world->time.gameTime)); }
  // Goes through the HUD button, so it also covers the button's link to the intro; tests that call
  // SkipAnim() directly leave that out.
  void skip() { hud->SkipAnimBtn->getComponent<eng::Button>()->Click(); }
  bool active(const eng::Ref<eng::GameObject>& object) const { return object->activeSelf(); }

  UIController* hud = nullptr;
  DrillLevel* level01 = nullptr;
  IntroAnimControl* intro = nullptr;
  double start = 0;
};

// What changes at each moment (seconds from the first frame), checked just before and after it.
struct Change {
  std::string what;
  // Called once on each side of the moment, so it must read the live object and not a value taken
  // while the table is built.
  std::function<bool()> state;
  bool before;
  bool after;
};
// Moments are listed in rising order of `at`, because the clock runs only forwards.
struct Moment {
  double at;
  std::vector<Change> changes;
};

TEST_F(ParachuteIntro, EachStepComesAtItsTime) {
  IntroAnimControl& i = *intro;
  // The inner lambda copies the reference it is given, since it is called long after `on` has
  // returned.
  auto on = [](const eng::Ref<eng::GameObject>& o) { return [o] { return o->activeSelf(); }; };
  auto enabled = [](const eng::Component* c) { return [c] { return c->enabled(); }; };
  const eng::Animator* jumper = i.Solider_Jumper->getComponent<eng::Animator>();
  const std::vector<Moment> moments = {
      {1,
       {{"HeliIntroAnim", on(i.HeliIntroAnim), true, false},
        {"GunThrowAnim", on(i.GunThrowAnim), false, true}}},
      {1.1, {{"GunThrowParachute", on(i.GunThrowParachute), false, true}}},
      {3,
       {{"GunThrowAnim", on(i.GunThrowAnim), true, false},
        {"GunThrowObj", on(i.GunThrowObj), false, true},
        {"HeliSound", enabled(i.HeliSound.get()), true, false},
        {"PlaneAnim", on(i.PlaneAnim), false, true},
        {"PlaneSound", enabled(i.PlaneSound.get()), false, true}}},
      {4.5,
       {{"PlaneCamTarget motion", enabled(i.PlaneCamTarget->getComponent<eng::ConstantMotion>()),
         true, false}}},
      {6,
       {{"PlaneAnim", on(i.PlaneAnim), true, false},
        {"Solider_JumperParent", on(i.Solider_JumperParent), false, true},
        {"PlaneBack animator", enabled(i.PlaneBack->getComponent<eng::Animator>()), false, true}}},
      {7, {{"Solider_Jumper", on(i.Solider_Jumper), false, true}}},
      {7.5, {{"Go", [jumper] { return jumper->GetBool("Go"); }, false, true}}},
      {8.5,
       {{"Solider_JumperParent", on(i.Solider_JumperParent), true, false},
        {"PlaneSound", enabled(i.PlaneSound.get()), true, false},
        {"ParachuteAirSound", enabled(i.ParachuteAirSound.get()), false, true},
        {"Soldier_Parachute", on(i.Soldier_Parachute), false, true},
        {"SkipAnimBtn", on(hud->SkipAnimBtn), false, true}}},
      {10.5,
       {{"ParachuteCam", on(i.ParachuteCam), true, false},
        {"FPSCam_Parachute", on(i.FPSCam_Parachute), false, true}}},
      {12.5,
       {{"Soldier_Parachute", on(i.Soldier_Parachute), true, false},
        {"intro", [&i] { return i.gameObject().activeSelf(); }, true, false},
        {"CutSceneBorder", on(hud->CutSceneBorder), true, false},
        {"SkipAnimBtn", on(hud->SkipAnimBtn), true, false},
        {"AfterAnimSeq", [this] { return level01->calls["AfterAnimSeq"] == 1; }, false, true}}},
  };
  begin();
  EXPECT_TRUE(hud->CutSceneBorder->activeSelf());
  EXPECT_TRUE(hud->FadingBG->activeSelf());
  EXPECT_TRUE(intro->HeliSound->enabled());
  for (const Moment& m : moments) {
    // The margin of 0.05 s is the widest that the closest pair allows: the check after 1 s and the
    // one before 1.1 s both fall at 1.05.
    runTo(m.at - 0.05);
    for (const Change& c : m.changes)
      EXPECT_EQ(c.state(), c.before) << c.what << " before " << m.at;
    runTo(m.at + 0.05);
    for (const Change& c : m.changes) EXPECT_EQ(c.state(), c.after) << c.what << " after " << m.at;
  }
  EXPECT_TRUE(intro->GunThrowObj->activeSelf());
  runTo(20);
  EXPECT_EQ(level01->calls["AfterAnimSeq"], 1);
}

TEST_F(ParachuteIntro, SkippingDuringTheDescentLandsAtOnceAndCancelsEveryPendingStep) {
  begin();
  // Half a second after the parachute opens: the camera switch at 10.5 s and the landing at 12.5 s
  // are still pending.
  runTo(9);
  ASSERT_TRUE(hud->SkipAnimBtn->activeSelf());
  skip();
  EXPECT_EQ(level01->calls["AfterAnimSeq"], 1);
  EXPECT_FALSE(intro->gameObject().activeSelf());
  EXPECT_FALSE(intro->Soldier_Parachute->activeSelf());
  EXPECT_TRUE(intro->GunThrowObj->activeSelf());
  EXPECT_FALSE(hud->SkipAnimBtn->activeSelf());
  EXPECT_FALSE(hud->CutSceneBorder->activeSelf());
  // Well past both pending times: a switch left alive would have turned FPSCam_Parachute on, and a
  // landing left alive would have counted a second AfterAnimSeq.
  runTo(20);
  EXPECT_FALSE(intro->FPSCam_Parachute->activeSelf());
  EXPECT_EQ(level01->calls["AfterAnimSeq"], 1);
  intro->SkipAnim();  // a later click of the shared button
  EXPECT_EQ(level01->calls["AfterAnimSeq"], 1);
}

TEST_F(ParachuteIntro, SkippingBeforeTheGunLandsStillLeavesTheGunOnTheGround) {
  begin();
  runTo(2);
  // Called directly because the button does not show until 8.5 s. The gun would land at 3 s, so
  // here the skip itself has to put GunThrowObj in place.
  intro->SkipAnim();
  EXPECT_TRUE(intro->GunThrowObj->activeSelf());
  runTo(20);
  EXPECT_FALSE(intro->PlaneAnim->activeSelf());
  EXPECT_FALSE(intro->Solider_JumperParent->activeSelf());
  EXPECT_EQ(level01->calls["AfterAnimSeq"], 1);
}

// The landing stays at 8.5 + 4 = 12.5 s while the switch moves to 8.5 + 5 = 13.5 s, so the landing
// has to cancel a step that is still waiting. The run to 20 s passes the time at which it would
// have fired.
TEST_F(ParachuteIntro, ALandingBeforeTheParachuteCameraSwitchCancelsTheSwitch) {
  intro->time_Parachute_till_FPSParachute = 5;  // after the landing, 4 s after the opening
  begin();
  runTo(12.6);
  EXPECT_EQ(level01->calls["AfterAnimSeq"], 1);
  runTo(20);
  EXPECT_FALSE(intro->FPSCam_Parachute->activeSelf());
}

}  // namespace
}  // namespace game_test
