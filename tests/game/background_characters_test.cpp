// Variants, squads and walking background characters: exactly one variant shows (none change
// without children); a walker walks its waypoints in order, pauses at each with its idle
// animation, loops or stays after the last, and an empty idle list plays nothing; a squad setter
// hands the captain its followers' soldiers.
#include <gtest/gtest.h>

#include "../platform/runtime_test_support.h"
#include "combat/character_movement_new.h"
#include "combat/enemy_varient_controller.h"
#include "combat/squad_member_setter.h"
#include "platform/kit/enemies/enemy_ai.h"
#include "platform/kit/navigation/nav_agent.h"
#include "platform/squads/squad_captain.h"
#include "platform/squads/squad_follower.h"

namespace game_test {
namespace {

struct BackgroundCharactersTest : runtime_test::WorldTest {
  CharacterMovementNew* walker(bool loop, std::vector<std::string> idles, float pause) {
    eng::World::Construction hold(world);
    eng::GameObject* route = world.createObject("Route");
    for (int i = 0; i < 2; ++i)
      world.createObject("Point" + std::to_string(i), route)
          ->transform()
          .setPosition(glm::vec3(2.0f * static_cast<float>(i + 1), 0, 0));
    auto* walk = world.createObject("Walker")->addComponent<CharacterMovementNew>();
    walk->waypointsParent = route;
    walk->loop = loop;
    walk->IdleAnimations = std::move(idles);
    walk->pauseDuration = pause;
    return walk;
  }
};

TEST_F(BackgroundCharactersTest, ExactlyOneVariantShows) {
  for (int children : {0, 1, 4}) {
    eng::GameObject* root = world.createObject("Variants");
    for (int i = 0; i < children; ++i)
      world.createObject("V" + std::to_string(i), root)->setActive(i == 0);
    auto* variants = root->addComponent<EnemyVarientController>();
    steps(1);
    int shown = 0;
    for (int i = 0; i < children; ++i) shown += root->child(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, children == 0 ? 0 : 1) << children;
    EXPECT_EQ(variants->TotalVarients, children);
  }
  EXPECT_TRUE(errors().empty());
}

TEST_F(BackgroundCharactersTest, AWalkerPausesAtEachWaypointAndLoops) {
  CharacterMovementNew* walk = walker(true, {"Idle"}, 1);
  runFor(1);  // 2 m at 3 m/s, then the pause at the first point
  EXPECT_NEAR(walk->transform().position().x, 2, 0.3f);
  EXPECT_EQ(walk->currentWaypoint, 0);
  EXPECT_NE(walk->curTime, 0);
  runFor(1.8f);
  EXPECT_EQ(walk->currentWaypoint, 1);
  EXPECT_NEAR(walk->transform().position().x, 4, 0.3f);
  runFor(0.8f);  // past the last: back to the first
  EXPECT_EQ(walk->currentWaypoint, 0);
  EXPECT_EQ(walk->rand, 0);  // one idle animation: always it
  EXPECT_TRUE(errors().empty());
}

TEST_F(BackgroundCharactersTest, WithoutLoopOrIdleAnimationsItStopsAtTheLast) {
  CharacterMovementNew* walk = walker(false, {}, 0);
  runFor(4);
  EXPECT_EQ(walk->currentWaypoint, 2);
  EXPECT_NEAR(walk->transform().position().x, 4, 0.3f);
  EXPECT_EQ(walk->rand, 0);
  EXPECT_TRUE(errors().empty());
}

TEST_F(BackgroundCharactersTest, TheSetterHandsTheCaptainItsSquad) {
  squads::SquadCaptain* captain = nullptr;
  std::vector<kit::EnemyAI*> soldiers;
  {
    eng::World::Construction hold(world);
    captain = world.createObject("Captain")->addComponent<squads::SquadCaptain>();
    std::vector<eng::Ref<squads::SquadFollower>> followers;
    for (int i = 0; i < 2; ++i) {
      eng::GameObject* soldier = world.createObject("Soldier" + std::to_string(i));
      soldier->addComponent<kit::NavAgent>();
      soldiers.push_back(soldier->addComponent<kit::EnemyAI>());
      followers.emplace_back(soldier->addComponent<squads::SquadFollower>());
    }
    auto* setter = world.createObject("Setter")->addComponent<SquadMemberSetter>();
    setter->captain = captain;
    setter->squadMembers = followers;
  }  // creation runs now
  ASSERT_EQ(captain->members.size(), 2u);
  EXPECT_EQ(captain->members[0].get(), soldiers[0]);
  EXPECT_EQ(captain->members[1].get(), soldiers[1]);
}

}  // namespace
}  // namespace game_test
