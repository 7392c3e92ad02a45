/*
 * Converts code to decimal text once, so a later change of code does not reach the label, and does
 * nothing if no label is found.
 */
#include "frontend/fixing_the_buttons.h"

#include <string>

#include "platform/ui/text.h"

ENGINE_REGISTER(FixingTheButtons)

void FixingTheButtons::bind(eng::Binder<FixingTheButtons>& b) {
  b.field("code", &FixingTheButtons::code);
}

void FixingTheButtons::onFirstFrame() {
  if (auto* label = gameObject().getComponentInChildren<eng::Text>()) {
    label->text = std::to_string(code);
  }
}
