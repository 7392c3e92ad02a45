#include "devices/hidden_player.h"

#include "core/reference_manager.h"
#include "hud/registry_hud.h"
#include "hud/ui_controller.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/runtime/require.h"

void HiddenPlayer::hide(const ReferenceManager& registry) {
  auto& player = eng::require<kit::FirstPersonPlayer>(*registry.Player);
  if (!hidden_) wasInvulnerable_ = player.invulnerable;
  hidden_ = true;
  player.invulnerable = true;
  registryHud(registry).SetPlayerandControls(false);
}

void HiddenPlayer::show(const ReferenceManager& registry) {
  if (!hidden_) return;
  hidden_ = false;
  auto& player = eng::require<kit::FirstPersonPlayer>(*registry.Player);
  player.invulnerable = wasInvulnerable_;
  // Hit points written to 0 while hidden kill him as soon as he is shown: he stays hidden.
  if (player.isDead() || player.hitPoints <= 0) return;
  registryHud(registry).SetPlayerandControls(true);
}
