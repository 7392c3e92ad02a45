#pragma once
// A text label: what it says, in which colour and size.
#include <string>

#include "platform/runtime/component.h"

namespace eng {

class Text : public Component {
  ENGINE_CLASS(Text, Component)
  std::string text;
  Color color;
  int fontSize = 14;  // pixels

  static void bind(Binder<Text>& b) {
    b.field("text", &Text::text);
    b.field("color", &Text::color);
    b.field("fontSize", &Text::fontSize);
  }
};

}  // namespace eng
