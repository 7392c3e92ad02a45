#pragma once
// On its first frame, shows a random subset of its children: all are hidden, then
// totalToActivate distinct ones, drawn uniformly, are shown in the order drawn. The count is kept
// from 1 to the number of children (none without children).
#include <vector>

#include "platform/runtime/component.h"

class ActivateRandomObjects : public eng::Component {
  ENGINE_CLASS(ActivateRandomObjects, eng::Component)

  std::vector<eng::Ref<eng::GameObject>> AllObjects;  // filled in code: the children, in order
  int totalToActivate = 1;
  std::vector<int> uniqueRandomList;  // the children drawn, in the order drawn
  int MyNumber = 0;                   // the last number drawn

  static void bind(eng::Binder<ActivateRandomObjects>& b);

 protected:
  void onFirstFrame() override;
};
