// The syringe's injection cutscene: its completion event heals the player, and only the
// controller hears it, whatever listened before.
#include "core/game_manager.h"
#include "core/reference_manager.h"
#include "gameplay_scene.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/event_list.h"
#include "state/static_variables.h"

namespace game_test {

// Stands in for the cutscene camera of the injection: an object whose behaviour raises
// OnAnimComplete when its animation ends.
class InjectionCutsceneStandIn : public eng::Component {
  ENGINE_CLASS(InjectionCutsceneStandIn, eng::Component)
  eng::EventList OnAnimComplete;
  // Game code cannot name this test's own type, so the event is published under its field name;
  // the string has to match the member for a lookup by name.
  static void bind(eng::Binder<InjectionCutsceneStandIn>& b) {
    b.field("OnAnimComplete", &InjectionCutsceneStandIn::OnAnimComplete);
  }
};

namespace {

class SyringeInjection : public GameplaySceneTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(loadGameplay());
    eng::GameObject* cutscene = world->createObject("InjectionCutscene");
    // Inactive from the start, so finding it active later shows that the syringe's use switched it
    // on.
    cutscene->setActive(false);
    injection = cutscene->addComponent<InjectionCutsceneStandIn>();
    player = world->findObjectOfType<kit::FirstPersonPlayer>();
    player->injectionCutscene = cutscene;
    game = world->findObjectOfType<GameManager>();
  }

  InjectionCutsceneStandIn* injection = nullptr;
  kit::FirstPersonPlayer* player = nullptr;
  GameManager* game = nullptr;
};

TEST_F(SyringeInjection, HealsWhenTheCutsceneEndsAndOnlyThen) {
  eng::Preferences::get().setInt(StaticVariables::PlayerHealthSyringes, 1);
  int earlierListenerCalls = 0;
  // Added before the use, this listener has to be dropped by it: its count stays 0 when the event
  // is raised.
  injection->OnAnimComplete.addListener([&] { ++earlierListenerCalls; });
  player->hitPoints = 40;

  // Using the syringe spends it at once (1 to 0 in the store), but the hit points stay at 40 until
  // the event.
  game->OnHealthSyringe_Use();
  EXPECT_TRUE(injection->gameObject().activeSelf());
  EXPECT_EQ(player->hitPoints, 40);
  EXPECT_EQ(eng::Preferences::get().getInt(StaticVariables::PlayerHealthSyringes), 0);
  EXPECT_FALSE(ReferenceManager::Instance->PlayerCrosshair->activeSelf());

  // Raised by hand in place of an animation's end; 40 becomes 100 inside this call, with no frame
  // run.
  injection->OnAnimComplete.raise();
  EXPECT_EQ(player->hitPoints, 100);
  EXPECT_EQ(earlierListenerCalls, 0);
  EXPECT_TRUE(ReferenceManager::Instance->PlayerCrosshair->activeSelf());
  // One listener left means the earlier one was replaced, not joined.
  EXPECT_EQ(injection->OnAnimComplete.listenerCount(), 1u);
}

}  // namespace
}  // namespace game_test

ENGINE_REGISTER(game_test::InjectionCutsceneStandIn)
