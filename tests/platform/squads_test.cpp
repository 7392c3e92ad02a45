// Tactical squads: followers keep their places behind a moving captain and take up its target.
#include <gtest/gtest.h>

#include "kit_enemy_support.h"
#include "platform/squads/squad_captain.h"
#include "platform/squads/squad_follower.h"

namespace {

using kit_enemy_test::EnemyWorldTest;

TEST_F(EnemyWorldTest, FollowersTrailTheirCaptainAtTheirPlaces) {
  kit::EnemyAI* lead = makeSoldier("Captain", {0, 0, -10});
  kit::EnemyAI* first = makeSoldier("First", {-5, 0, -14});
  kit::EnemyAI* second = makeSoldier("Second", {5, 0, -14});
  auto* captain = lead->gameObject().addComponent<squads::SquadCaptain>();
  captain->members = {first, second};
  lead->MoveTo({0, 0, 10}, false);
  run(16);
  // Checked first, since the followers' places mean little until the captain has covered the 20
  // units to its goal.
  ASSERT_LT(flatDistance(feet(lead), {0, 0, 10}), 0.5f);
  for (kit::EnemyAI* member : {first, second}) {
    // The test adds no SquadFollower itself; listing a soldier in members is enough for it to have
    // one after the run.
    auto* follower = member->getComponent<squads::SquadFollower>();
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->captain.get(), captain);
    // A follower may rest within slack of its place; the extra 0.5 is the test's own tolerance.
    EXPECT_LT(flatDistance(feet(member), follower->place()), follower->slack + 0.5f);
    EXPECT_LT(follower->place().z, 10);  // behind the captain
  }
}

TEST_F(EnemyWorldTest, FollowersTakeUpTheirCaptainsTarget) {
  kit::FirstPersonPlayer* player = makePlayer({0, 0, 8});
  kit::EnemyAI* lead = makeSoldier("Captain", {0, 0, 0});
  kit::EnemyAI* member = makeSoldier("Member", {3, 0, -2}, 180);  // facing away from the player
  member->sightRange = 0;                                         // and blind
  lead->gameObject().addComponent<squads::SquadCaptain>()->members = {member};
  // The member cannot find the player by sight, so a target it holds after this must have come
  // through the captain.
  run(1.5f);
  EXPECT_EQ(lead->target.get(), &player->gameObject());
  EXPECT_EQ(member->target.get(), &player->gameObject());
  EXPECT_NE(member->state, kit::EnemyState::Idle);
}

}  // namespace
