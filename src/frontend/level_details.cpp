/*
 * Ties the fields of one level entry to the names used in scene data, so a string changed here no
 * longer matches data saved under the old name.
 */
#include "frontend/level_details.h"

void LevelDetails::bind(eng::RecordBinder<LevelDetails>& b) {
  b.field("LevelNo", &LevelDetails::LevelNo);
  b.field("LevelLabel", &LevelDetails::LevelLabel);
  b.field("LevelDesc", &LevelDetails::LevelDesc);
  b.field("BaseRotate", &LevelDetails::BaseRotate);
  b.field("SelectedHighlighter", &LevelDetails::SelectedHighlighter);
  b.field("LockedLevelObj", &LevelDetails::LockedLevelObj);
  b.field("LevelTopBottomLabels", &LevelDetails::LevelTopBottomLabels);
}
