#pragma once
// An arrow stuck in a body (a child of it, its rigid body kinematic). When the body goes, Fall
// drops it: it leaves the body, its rigid body turns dynamic and its colliders solid.
#include "platform/runtime/component.h"

namespace kit {

class StuckArrow : public eng::Component {
  ENGINE_CLASS(StuckArrow, eng::Component)

  bool falling = false;  // it has left the body

  void Fall();

  static void bind(eng::Binder<StuckArrow>& b) {
    b.field("falling", &StuckArrow::falling);
    b.method("Fall", &StuckArrow::Fall);
  }
};

}  // namespace kit
