#pragma once
// Removes a dead soldier's body stayTime seconds after the remover is first enabled (soldiers carry
// it disabled; their death enables it). Arrows stuck in the body fall off first.
#include "platform/runtime/component.h"

namespace kit {

class BodyRemover : public eng::Component {
  ENGINE_CLASS(BodyRemover, eng::Component)

  float stayTime = 15;  // seconds

  static void bind(eng::Binder<BodyRemover>& b) { b.field("stayTime", &BodyRemover::stayTime); }

 protected:
  void onActivate() override;
  void onFrame() override;

 private:
  double enabledAt_ = -1;  // game time of the first enabling
};

}  // namespace kit
