#pragma once
// Writes a fixed code on the text label of its object (or of the first child that has one) when
// it starts.
#include "platform/runtime/component.h"

class FixingTheButtons : public eng::Component {
  ENGINE_CLASS(FixingTheButtons, eng::Component)
  int code = 9274;

  static void bind(eng::Binder<FixingTheButtons>& b);

 protected:
  void onFirstFrame() override;
};
