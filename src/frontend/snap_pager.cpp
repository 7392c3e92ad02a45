/*
 * Turns the current mode's stored unlocked count into the page the grid opens on, then passes page
 * changes to levelSelection.
 */
#include "frontend/snap_pager.h"

#include <algorithm>

#include "frontend/level_selection.h"
#include "platform/prefs/preferences.h"
#include "state/static_variables.h"

ENGINE_REGISTER(SnapPager)

void SnapPager::bind(eng::Binder<SnapPager>& b) {
  b.field("LevelSelection", &SnapPager::levelSelection);
  b.field("CurrentUnlockedLevel", &SnapPager::CurrentUnlockedLevel);
}

// A ModeId other than 0 or 1 keeps the bound count. With 5 pages, a count of 6 opens page 4 and a
// count of 0 opens page 0. The inner max matters when there are no pages, because std::clamp needs
// its upper bound to be no lower than 0.
void SnapPager::onCreate() {
  if (StaticVariables::ModeId == 0) {
    CurrentUnlockedLevel = eng::Preferences::get().getInt(StaticVariables::LevelsPrefs);
  } else if (StaticVariables::ModeId == 1) {
    CurrentUnlockedLevel = eng::Preferences::get().getInt(StaticVariables::LevelsPrefsCampaign);
  }
  // With every level completed the unlocked count is one past the last page.
  startingPage = std::clamp(CurrentUnlockedLevel - 1, 0, std::max(pageCount() - 1, 0));
  PageView::onCreate();
  onPageChanged.addListener([this] { levelSelection->SelectLevel(currentPage()); });
}
