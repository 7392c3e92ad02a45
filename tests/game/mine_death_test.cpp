// A mine death in the Gameplay scene: the ragdoll takes the player's place and is thrown upwards
// with an acceleration drawn between 100 × (ForceOnBody - 10) and 100 × ForceOnBody.
#include <algorithm>

#include "core/game_manager.h"
#include "core/reference_manager.h"
#include "gameplay_scene.h"
#include "platform/physics/rigidbody.h"

namespace game_test {
namespace {

struct Death {
  float force = 0;               // the scene's ForceOnBody
  float upwardSpeed = 0;         // the ragdoll's, one physics step after the death
  float distanceFromPlayer = 0;  // where the ragdoll appeared
};

class MineDeath : public GameplaySceneTest {
 protected:
  Death dieOnMines(uint64_t seed) {
    if (!loadGameplay(seed)) return {};
    GameManager& game = *world->findObjectOfType<GameManager>();
    ReferenceManager& registry = *ReferenceManager::Instance;
    registry.Player->transform().setPosition({3, 0, 5});
    game.DiePlayerOnMines();
    Death death;
    death.force = game.ForceOnBody;
    death.distanceFromPlayer = glm::distance(registry.PlayerDieOnMinesObj->transform().position(),
                                             registry.Player->transform().position());
    steps(1, eng::Time::kPhysicsStep);  // exactly one physics step
    death.upwardSpeed = game.PlayerDeadBody_RB->velocity().y;
    return death;
  }
};

TEST_F(MineDeath, ThrowsTheRagdollUpFromThePlayersPlaceWithinTheForceRange) {
  float lowest = 1e9f;
  float highest = -1e9f;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    const Death death = dieOnMines(seed);
    EXPECT_EQ(death.distanceFromPlayer, 0) << "seed " << seed;
    // One step of the acceleration, less a little for gravity and drag.
    const float slowest = (death.force - 10) * 100 * eng::Time::kPhysicsStep * 0.97f;
    const float fastest = death.force * 100 * eng::Time::kPhysicsStep;
    EXPECT_GE(death.upwardSpeed, slowest) << "seed " << seed;
    EXPECT_LE(death.upwardSpeed, fastest) << "seed " << seed;
    lowest = std::min(lowest, death.upwardSpeed);
    highest = std::max(highest, death.upwardSpeed);
  }
  // Each death draws its push afresh: twenty of them spread over most of the range.
  EXPECT_LT(lowest, 25);
  EXPECT_GT(highest, 35);
}

// A second mine under the ragdoll changes nothing: it is neither moved nor thrown again, and the
// player's controls stay hidden while it lies there.
TEST_F(MineDeath, RunsOnceAndHidesTheControls) {
  ASSERT_TRUE(loadGameplay());
  GameManager& game = *world->findObjectOfType<GameManager>();
  ReferenceManager& registry = *ReferenceManager::Instance;
  registry.Player->transform().setPosition({3, 0, 5});
  game.DiePlayerOnMines();
  EXPECT_FALSE(registry.PlayerControls->activeSelf());
  steps(1, eng::Time::kPhysicsStep);
  const float once = game.PlayerDeadBody_RB->velocity().y;
  registry.Player->transform().setPosition({-8, 0, 2});
  game.DiePlayerOnMines();
  const glm::vec3 ragdoll = registry.PlayerDieOnMinesObj->transform().position();
  EXPECT_LT(glm::distance(glm::vec2(ragdoll.x, ragdoll.z), glm::vec2(3, 5)), 0.01f);
  steps(1, eng::Time::kPhysicsStep);
  EXPECT_LT(game.PlayerDeadBody_RB->velocity().y, once);  // only gravity and drag since
  EXPECT_FALSE(registry.PlayerControls->activeSelf());
}

}  // namespace
}  // namespace game_test
