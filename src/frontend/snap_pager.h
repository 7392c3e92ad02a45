#pragma once
// The snapping page view of a level grid. It opens on the newest unlocked level of the chosen mode
// and tells its grid about every page change before raising its own page-changed event.
#include "platform/ui/page_view.h"

class LevelSelection;

class SnapPager : public eng::PageView {
  ENGINE_CLASS(SnapPager, eng::PageView)
  eng::Ref<LevelSelection> levelSelection;
  int CurrentUnlockedLevel = 0;  // unlocked-level count of the chosen mode

  static void bind(eng::Binder<SnapPager>& b);

 protected:
  // Sets the starting page before the page view sets up its pages, so opening the grid raises
  // no page change.
  void onCreate() override;
};
