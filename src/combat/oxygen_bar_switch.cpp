/*
 * Polls the walker each frame and compares the answer with headUnder, so the bar is touched only
 * on a change.
 */
#include "combat/oxygen_bar_switch.h"

#include "platform/kit/player/player_walker.h"

ENGINE_REGISTER(OxygenBarSwitch)

void OxygenBarSwitch::bind(eng::Binder<OxygenBarSwitch>& b) {
  b.field("PlayerWalkerComponent", &OxygenBarSwitch::PlayerWalkerComponent);
  b.field("OxygenBar", &OxygenBarSwitch::OxygenBar);
  b.field("headUnder", &OxygenBarSwitch::headUnder);
}

void OxygenBarSwitch::onFrame() {
  const kit::PlayerWalker* walker = PlayerWalkerComponent.get();
  // A missing walker counts as a head above water, which hides a bar shown earlier.
  const bool under = walker && walker->headUnderWater();
  if (under == headUnder) return;
  headUnder = under;
  if (eng::GameObject* bar = OxygenBar.get()) bar->setActive(under);
}
