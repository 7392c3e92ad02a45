#include <fmt/format.h>

#include "platform/scene/scene_library.h"

namespace eng {

std::string SceneError::format() const {
  std::string text = file;
  if (line > 0) text += fmt::format(":{}:{}", line, column);
  text += ": ";
  if (!objectPath.empty()) text += objectPath + ": ";
  if (!component.empty()) {
    text += component;
    if (!field.empty()) text += "." + field;
    text += ": ";
  } else if (!field.empty()) {
    text += field + ": ";
  }
  return text + message;
}

}  // namespace eng
