#pragma once
// Shows one visual variant of a character: on its first frame the first child (the one the scene
// keeps active) is hidden and a child drawn at random is shown. Without children nothing changes.
#include "platform/runtime/component.h"

class EnemyVarientController : public eng::Component {
  ENGINE_CLASS(EnemyVarientController, eng::Component)

  int TotalVarients = 0;  // first frame: the child count
  int rand = 0;           // the child shown

  static void bind(eng::Binder<EnemyVarientController>& b);

 protected:
  void onFirstFrame() override;
};
