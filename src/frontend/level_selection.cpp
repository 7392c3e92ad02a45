/*
 * Compares a stored, one-based count of unlocked levels with zero-based level ids to decide what
 * the grid shows and what may be played. Set_Start_Level rereads the count and selects an entry,
 * SelectLevel publishes the chosen id in StaticVariables::LevelID, and PlayLevel tests that shared
 * id before it shows Loading. The lock tests use the CurrentUnlockedLevel member, so onFirstFrame
 * or Set_Start_Level has to read the count before they mean anything.
 */
#include "frontend/level_selection.h"

#include <algorithm>

#include "frontend/main_menu_controller.h"
#include "platform/prefs/preferences.h"
#include "platform/runtime/log.h"
#include "state/static_variables.h"

ENGINE_REGISTER(LevelSelection)

void LevelSelection::bind(eng::Binder<LevelSelection>& b) {
  b.field("LevelSelectionType", &LevelSelection::levelSelectionType);
  b.field("MainMenuController", &LevelSelection::mainMenuController);
  b.field("levelDetails", &LevelSelection::levelDetails);
  b.field("LevelNoTxt", &LevelSelection::LevelNoTxt);
  b.field("LevelLabelTxt", &LevelSelection::LevelLabelTxt);
  b.field("LevelDescTxt", &LevelSelection::LevelDescTxt);
  b.field("PlayBtn", &LevelSelection::PlayBtn);
  b.field("Loading", &LevelSelection::Loading);
  b.field("DottedLines", &LevelSelection::DottedLines);
  b.field("ActiveColor", &LevelSelection::ActiveColor);
  b.field("InActiveColor", &LevelSelection::InActiveColor);
  b.field("CurrentUnlockedLevel", &LevelSelection::CurrentUnlockedLevel);
  b.method("Set_Start_Level", &LevelSelection::Set_Start_Level);
  b.method("SelectLevel", &LevelSelection::SelectLevel);
  b.method("DeSelect_All_Levels", &LevelSelection::DeSelect_All_Levels);
  b.method("PlayLevel", &LevelSelection::PlayLevel);
}

// The campaign grid has a preference key of its own, so the two modes unlock independently.
int LevelSelection::storedUnlockedLevels() const {
  const std::string& key = levelSelectionType == LevelSelectionType::CampaignMode
                               ? StaticVariables::LevelsPrefsCampaign
                               : StaticVariables::LevelsPrefs;
  return eng::Preferences::get().getInt(key);
}

void LevelSelection::onFirstFrame() {
  CurrentUnlockedLevel = storedUnlockedLevels();
  for (size_t i = 0; i < DottedLines.size(); ++i) {
    // Segment i leads from entry i to entry i + 1 and lights up once the latter is unlocked: with
    // a count of 3, segments 0 and 1 are active and the rest are not.
    bool unlocked = static_cast<int>(i) < CurrentUnlockedLevel - 1;
    DottedLines[i]->color = unlocked ? ActiveColor : InActiveColor;
  }
}

void LevelSelection::Set_Start_Level() {
  CurrentUnlockedLevel = storedUnlockedLevels();
  // A count of 4 selects id 3. A count of 0 gives -1, which SelectLevel clamps to the first entry
  // and shows as locked.
  SelectLevel(CurrentUnlockedLevel - 1);
}

void LevelSelection::SelectLevel(int levelId) {
  mainMenuController->PlayClickSound();
  if (levelDetails.empty()) {
    eng::Log::error(
        "LevelSelection.SelectLevel: the grid has no entries; give levelDetails one entry per "
        "level in the scene",
        &gameObject());
    return;
  }
  // With every level completed the unlocked count is one past the last entry.
  int id = std::clamp(levelId, 0, static_cast<int>(levelDetails.size()) - 1);
  // The lines below only switch things on for the new entry, so without this the previous one
  // would stay highlighted.
  DeSelect_All_Levels();
  // The clamped id is stored, not the argument: with 10 entries, 10 is stored as 9, and PlayLevel
  // then tests the entry that is on screen.
  StaticVariables::LevelID = id;
  const LevelDetails& entry = levelDetails[id];
  LevelNoTxt->text = entry.LevelNo;
  LevelLabelTxt->text = entry.LevelLabel;
  LevelDescTxt->text = entry.LevelDesc;
  entry.LevelTopBottomLabels->setActive(true);
  entry.SelectedHighlighter->setActive(true);
  entry.BaseRotate->setEnabled(true);
  // With a count of 3, id 2 is open (2 < 2 is false) and id 3 is locked (2 < 3).
  bool locked = CurrentUnlockedLevel - 1 < id;
  if (locked) entry.LockedLevelObj->setActive(true);
  // Set both ways, because DeSelect_All_Levels does not touch the play button.
  PlayBtn->setActive(!locked);
}

void LevelSelection::DeSelect_All_Levels() {
  for (const LevelDetails& entry : levelDetails) {
    entry.LevelTopBottomLabels->setActive(false);
    entry.SelectedHighlighter->setActive(false);
    entry.LockedLevelObj->setActive(false);
    entry.BaseRotate->setEnabled(false);
  }
}

void LevelSelection::PlayLevel() {
  // Repeats SelectLevel's lock test, so a call that doesn't come from the visible play button
  // can't start a locked level.
  if (CurrentUnlockedLevel - 1 < StaticVariables::LevelID) return;  // locked
  mainMenuController->PlayClickSound();
  Loading->setActive(true);
}
