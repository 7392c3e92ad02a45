/*
 * Plays the current level's captions as a chain of delayed calls. The first frame copies that
 * level's set out of the full table, then UpdateString shows one caption, advances counter and
 * schedules itself for the next. Each caption goes to the HUD's caption line and to the gameplay
 * typewriter, and either may be missing without breaking the chain. Deactivation cuts the chain by
 * cancelling the pending call.
 */
#include "hud/cut_scene_txt_controller.h"

#include <fmt/format.h>

#include "core/reference_manager.h"
#include "hud/animated_dailog_level.h"
#include "hud/ui_controller.h"
#include "platform/runtime/log.h"
#include "platform/ui/text.h"
#include "state/clamped_index.h"
#include "state/static_variables.h"

ENGINE_REGISTER(CutSceneTxtController)

namespace {
// What the caption line shows between cutscenes.
const std::string kBlankCaption = " ";
}  // namespace

void CutSceneTxtController::bind(eng::Binder<CutSceneTxtController>& b) {
  b.field("ReferenceManagerInstance", &CutSceneTxtController::ReferenceManagerInstance).optional();
  b.field("AllLevelsCutSceneStrings", &CutSceneTxtController::AllLevelsCutSceneStrings);
  b.field("CurrentCutSceneStrings", &CutSceneTxtController::CurrentCutSceneStrings);
  b.field("CurrentDelays", &CutSceneTxtController::CurrentDelays);
  b.field("stringLength", &CutSceneTxtController::stringLength);
  b.field("counter", &CutSceneTxtController::counter);
  b.field("DelaythisString", &CutSceneTxtController::DelaythisString);
  b.method("UpdateString", &CutSceneTxtController::UpdateString);
}

void CutSceneTxtController::onFirstFrame() {
  ReferenceManagerInstance = ReferenceManager::Instance;
  // Must come before the first UpdateString, which relies on stringLength and the copied captions.
  takeCaptionSet();
  DelaythisString = 0;
  counter = 0;
  invoke(&CutSceneTxtController::UpdateString, 0);
}

// Empties the previous set first, so the early return for an empty table leaves a length of 0 and
// UpdateString stops at its first test.
void CutSceneTxtController::takeCaptionSet() {
  CurrentCutSceneStrings.clear();
  CurrentDelays.clear();
  stringLength = 0;
  const int level = StaticVariables::LevelID;
  const size_t sets = AllLevelsCutSceneStrings.size();
  if (sets == 0) {
    eng::Log::error(
        "CutSceneTxtController.AllLevelsCutSceneStrings is empty, so the cutscene has "
        "no captions; give one caption set per story level id",
        &gameObject());
    return;
  }
  const size_t index = clampedIndex(level, sets);
  // The cast makes a negative level id a huge number, so it differs from the index and is reported
  // like an id past the end.
  if (index != static_cast<size_t>(level))
    eng::Log::error(fmt::format("CutSceneTxtController.AllLevelsCutSceneStrings has no caption set "
                                "for level id {} (sets 0 to {}); showing set {}; add a set for it",
                                level, sets - 1, index),
                    &gameObject());
  const CutSceneStringsStruct& set = AllLevelsCutSceneStrings[index];
  CurrentCutSceneStrings = set.CutSceneStrings;
  CurrentDelays = set.delays;
  stringLength = static_cast<int>(CurrentCutSceneStrings.size());
  // Only reported, not repaired: the list stays short and delayBefore fills the gap at each wait.
  if (CurrentDelays.size() < CurrentCutSceneStrings.size())
    eng::Log::error(fmt::format("CutSceneTxtController.AllLevelsCutSceneStrings[{}].delays has {} "
                                "entries for {} captions; the missing waits repeat the last one "
                                "(0 s when there is none); give one delay per caption",
                                index, CurrentDelays.size(), CurrentCutSceneStrings.size()),
                    &gameObject());
}

// With delays of 0 and 3 for four captions, the waits before captions 1, 2 and 3 are all 3
// seconds.
float CutSceneTxtController::delayBefore(int caption) const {
  if (CurrentDelays.empty()) return 0;
  return CurrentDelays[clampedIndex(caption, CurrentDelays.size())];
}

// Null when there is no reference manager, when its uiController is unset or not a UIController,
// or when that has no caption text; callers must test the result.
eng::Text* CutSceneTxtController::captionLine() const {
  if (!ReferenceManagerInstance) return nullptr;
  auto* hud = dynamic_cast<UIController*>(ReferenceManagerInstance->uiController.get());
  return hud ? hud->CutSceneTxt.get() : nullptr;
}

void CutSceneTxtController::UpdateString() {
  // counter, stringLength and the caption list are separate fields open to scene data and other
  // code, so the index is checked against both limits before use.
  if (counter < 0 || counter >= stringLength ||
      static_cast<size_t>(counter) >= CurrentCutSceneStrings.size())
    return;
  const std::string& caption = CurrentCutSceneStrings[static_cast<size_t>(counter)];
  if (eng::Text* line = captionLine()) line->text = caption;
  if (AnimatedDailogLevel* typewriter = AnimatedDailogLevel::Instance.get())
    typewriter->TypeLine(caption);
  // Advances before the wait is looked up, because delays are stored under the caption they
  // precede. With delays 0, 2 and 4, caption 0 is followed by a wait of 2 and caption 1 by a wait
  // of 4.
  ++counter;
  if (counter >= stringLength) {
    if (eng::Text* line = captionLine()) line->text = kBlankCaption;
    return;
  }
  DelaythisString = delayBefore(counter);
  invoke(&CutSceneTxtController::UpdateString, DelaythisString);
}

void CutSceneTxtController::onDeactivate() {
  // Without this a pending UpdateString could write a new caption after the line has been blanked.
  cancelInvokes();
  if (eng::Text* line = captionLine()) line->text = kBlankCaption;
}
