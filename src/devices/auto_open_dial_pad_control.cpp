/*
 * Plays back a dial code without the player's help. The first frame switches the HUD's listener
 * off, registers its return with the pad, and starts a routine that presses the four buttons on a
 * timer. The pad itself judges the code; this class only feeds it presses and waits for it to
 * close.
 */
#include "devices/auto_open_dial_pad_control.h"

#include "core/reference_manager.h"
#include "devices/lp_dial_pad.h"
#include "hud/registry_hud.h"
#include "hud/ui_controller.h"
#include "platform/runtime/routine.h"
#include "platform/ui/button.h"

ENGINE_REGISTER(AutoOpenDialPadControl)

void AutoOpenDialPadControl::bind(eng::Binder<AutoOpenDialPadControl>& b) {
  b.field("_LPDialPad", &AutoOpenDialPadControl::_LPDialPad);
  b.field("Button_First", &AutoOpenDialPadControl::Button_First);
  b.field("Button_Second", &AutoOpenDialPadControl::Button_Second);
  b.field("Button_Third", &AutoOpenDialPadControl::Button_Third);
  b.field("Button_Fourth", &AutoOpenDialPadControl::Button_Fourth);
  b.field("Hand_First", &AutoOpenDialPadControl::Hand_First);
  b.field("Hand_Second", &AutoOpenDialPadControl::Hand_Second);
  b.field("Hand_Third", &AutoOpenDialPadControl::Hand_Third);
  b.field("Hand_Fourth", &AutoOpenDialPadControl::Hand_Fourth);
  b.field("btnPress_delay", &AutoOpenDialPadControl::btnPress_delay);
}

namespace {

// The HUD's input listener, when the scene has a HUD.
eng::GameObject* eventListener() {
  // Yields null without a registry or with an empty listener, and both callers then skip the
  // switch.
  ReferenceManager* registry = ReferenceManager::Instance.get();
  return registry ? registryHud(*registry).EventListener.get() : nullptr;
}

}  // namespace

void AutoOpenDialPadControl::onFirstFrame() {
  if (eng::GameObject* listener = eventListener()) listener->setActive(false);
  // Whatever the outcome, the player's interface answers again once the pad is gone.
  _LPDialPad->whenClosed([] {
    // The listener is looked up again at closing time, so the callback holds nothing of this
    // component.
    if (eng::GameObject* listener = eventListener()) listener->setActive(true);
  });
  // Started after the callback is registered, so a pad closed by the presses is not missed.
  startSequence(pressTheCode());
}

// With a btnPress_delay of 1, the presses fall at about 2, 3, 4 and 5 seconds; the first hand is
// shown for two delays before its press, the others for one.
eng::Routine AutoOpenDialPadControl::pressTheCode() {
  LPDialPad& pad = *_LPDialPad;
  Hand_First->setActive(true);
  co_await eng::waitSeconds(2 * btnPress_delay);
  pad.PressButton(Button_First);
  Hand_Second->setActive(true);
  co_await eng::waitSeconds(btnPress_delay);
  pad.PressButton(Button_Second);
  Hand_Third->setActive(true);
  co_await eng::waitSeconds(btnPress_delay);
  pad.PressButton(Button_Third);
  Hand_Fourth->setActive(true);
  co_await eng::waitSeconds(btnPress_delay);
  pad.PressButton(Button_Fourth);
}
