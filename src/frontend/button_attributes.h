#pragma once
// The two objects of an on/off toggle of the settings panel; exactly one of them is shown.
#include "platform/runtime/object.h"
#include "platform/runtime/reflection.h"

struct ButtonAttributes {
  eng::Ref<eng::GameObject> OnObj;
  eng::Ref<eng::GameObject> OffObj;

  void show(bool on) const;

  static void bind(eng::RecordBinder<ButtonAttributes>& b);
};
