#pragma once
// One entry of a level-selection grid: the texts shown when it is selected and the objects that
// mark it as selected or locked.
#include <string>

#include "platform/anim/constant_motion.h"
#include "platform/runtime/object.h"
#include "platform/runtime/reflection.h"

struct LevelDetails {
  std::string LevelNo;
  std::string LevelLabel;
  std::string LevelDesc;
  eng::Ref<eng::ConstantMotion> BaseRotate;  // turns the entry's base while it is selected
  eng::Ref<eng::GameObject> SelectedHighlighter;
  eng::Ref<eng::GameObject> LockedLevelObj;  // shown on a selected entry that is still locked
  eng::Ref<eng::GameObject> LevelTopBottomLabels;

  static void bind(eng::RecordBinder<LevelDetails>& b);
};
