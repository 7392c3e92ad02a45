#pragma once
// The end of a lock puzzle: Win and Lose raise their event lists (the puzzle's UI calls them,
// often as delayed calls, so a result shows for a moment first).
#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"

namespace lock_puzzle {

class LockActivator : public eng::Component {
  ENGINE_CLASS(LockActivator, eng::Component)

  eng::EventList onWin;
  eng::EventList onLose;

  void Win() { onWin.raise(); }
  void Lose() { onLose.raise(); }

  static void bind(eng::Binder<LockActivator>& b) {
    b.field("onWin", &LockActivator::onWin);
    b.field("onLose", &LockActivator::onLose);
    b.method("Win", &LockActivator::Win);
    b.method("Lose", &LockActivator::Lose);
  }
};

}  // namespace lock_puzzle
