#include "platform/kit/enemies/body_remover.h"

#include "platform/kit/weapons/stuck_arrow.h"

ENGINE_REGISTER(kit::BodyRemover)

namespace kit {

void BodyRemover::onActivate() {
  if (enabledAt_ < 0) enabledAt_ = world().time.gameTime;
}

// The stay time is read each frame: the game may set it just after enabling the remover.
void BodyRemover::onFrame() {
  if (gameObject().destroyPending() || world().time.gameTime < enabledAt_ + stayTime) return;
  for (StuckArrow* arrow : gameObject().getComponentsInChildren<StuckArrow>(true)) arrow->Fall();
  world().destroy(&gameObject());
}

}  // namespace kit
