/*
 * Fills a progress bar over time and then reveals the result of the hack. Activation puts the bar,
 * the pass code and the code panel back to their starting state and schedules TriggerLerp, which
 * opens the AllowLerp gate. While it is open, each frame advances t and redraws the bar, and the
 * frame in which t reaches 1 ends the run through complete().
 */
#include "hud/hack_animation_control.h"

#include <glm/common.hpp>

#include "hud/lerp_progress.h"
#include "hud/percent_label.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

ENGINE_REGISTER(HackAnimationControl)

void HackAnimationControl::bind(eng::Binder<HackAnimationControl>& b) {
  b.field("FillBar", &HackAnimationControl::FillBar);
  b.field("PercentageTxt", &HackAnimationControl::PercentageTxt);
  b.field("FetchedPassCode", &HackAnimationControl::FetchedPassCode);
  b.field("CodePanel", &HackAnimationControl::CodePanel);
  b.field("CodePanelInitialPos", &HackAnimationControl::CodePanelInitialPos);
  b.field("initialWait", &HackAnimationControl::initialWait);
  b.field("initialValue", &HackAnimationControl::initialValue).range(0, 1);
  b.field("finalValue", &HackAnimationControl::finalValue).range(0, 1);
  b.field("timetoLerp", &HackAnimationControl::timetoLerp);
  b.field("t", &HackAnimationControl::t);
  b.field("currentValue", &HackAnimationControl::currentValue);
  b.field("AllowLerp", &HackAnimationControl::AllowLerp);
  b.field("OnHackBarComplete", &HackAnimationControl::OnHackBarComplete);
  b.field("TerminalHack_SFX_AS", &HackAnimationControl::TerminalHack_SFX_AS);
  b.method("TriggerLerp", &HackAnimationControl::TriggerLerp);
}

void HackAnimationControl::onActivate() {
  AllowLerp = false;
  // The bar is empty during the wait whatever initialValue is; with an initialValue of 0.2 it
  // jumps from 0 to about 0.2 when the run starts.
  showFill(0);
  t = 0;
  FetchedPassCode->setActive(false);
  // The animator goes off before the panel is moved, since a running animator could write over the
  // restored position and scale.
  CodePanel->setEnabled(false);
  eng::Transform& panel = CodePanel->transform();
  const eng::Transform& start = CodePanelInitialPos->transform();
  panel.setPosition(start.position());
  panel.localScale = start.localScale;
  invoke(&HackAnimationControl::TriggerLerp, initialWait);
}

void HackAnimationControl::TriggerLerp() {
  AllowLerp = true;
}

void HackAnimationControl::onFrame() {
  if (!AllowLerp) return;
  t = advancedProgress(t, world().time.scaledFrameTime, timetoLerp);
  currentValue = glm::mix(initialValue, finalValue, t);
  showFill(currentValue);
  if (t >= 1) complete();
}

void HackAnimationControl::showFill(float fill) {
  FillBar->fillAmount = fill;
  PercentageTxt->text = percentLabel(FillBar->fillAmount);
}

void HackAnimationControl::complete() {
  TerminalHack_SFX_AS->setEnabled(false);
  // Closing the gate keeps onFrame from completing the same run again in the next frame.
  AllowLerp = false;
  FetchedPassCode->setActive(true);
  CodePanel->setEnabled(true);
  // Raised last, so listeners find the pass code and the code panel already switched on.
  OnHackBarComplete.raise();
}
