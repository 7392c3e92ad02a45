/*
 * Drives both objects of a toggle from one flag, so a single call sets the pair whatever its
 * previous state.
 */
#include "frontend/button_attributes.h"

void ButtonAttributes::show(bool on) const {
  OnObj->setActive(on);
  OffObj->setActive(!on);
}

void ButtonAttributes::bind(eng::RecordBinder<ButtonAttributes>& b) {
  b.field("OnObj", &ButtonAttributes::OnObj);
  b.field("OffObj", &ButtonAttributes::OffObj);
}
