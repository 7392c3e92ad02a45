// Using a gun pickup: the controls are hidden before its event runs (its scene gives them back).
#include <gtest/gtest.h>

#include "core/reference_manager.h"
#include "devices/interactable.h"
#include "devices_scene.h"
#include "platform/kit/player/look_controller.h"
#include "platform/kit/player/touch_input.h"
#include "platform/runtime/require.h"

namespace devices_test {
namespace {

// Plays a real use of the gun rack: the player is stood at the counter, the camera aimed at the
// rack and the use button tapped. A listener on the rack's event notes whether the controls were
// showing at that moment.
class GunPickupUse : public DevicesSceneTest {};

TEST_F(GunPickupUse, HidesTheControlsBeforeItsEventRuns) {
  ASSERT_TRUE(loadDevices());
  eng::GameObject* rack = world->findByPath("/Building/Lobby/Armoury/GunRack");
  ASSERT_NE(rack, nullptr);
  const ReferenceManager& registry = *ReferenceManager::Instance;
  int runs = 0;
  // Starts true, so a listener that never runs can't pass for hidden controls.
  bool controlsShownWhenRun = true;
  eng::require<Interactable>(*rack).ActionEvent.addListener([&] {
    ++runs;
    controlsShownWhenRun = registry.PlayerControls->activeSelf();
  });

  registry.Player->transform().setPosition(
      world->findByPath("/Building/Lobby/CounterFront")->transform().position());
  // Aim after moving the player, since lookAt works from where the camera stands.
  auto& look = eng::require<kit::LookController>(*registry.FPSCamera);
  look.transform().lookAt(rack->transform().position());
  look.ResetLookRotation();
  steps(3);
  kit::TouchInput::Press("Use");
  kit::TouchInput::Release("Use");
  steps(3);

  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(controlsShownWhenRun);
  EXPECT_TRUE(registry.PlayerControls->activeSelf());  // the pickup's event gave them back
}

}  // namespace
}  // namespace devices_test
