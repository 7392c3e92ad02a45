/*
 * Joins the file names with arrows in the order given; an empty list gives empty text.
 */
#include "platform/scene/scene_limits.h"

namespace eng::scene {

std::string chainText(const std::vector<std::string>& files) {
  std::string text;
  for (const std::string& file : files) text += (text.empty() ? "" : " -> ") + file;
  return text;
}

}  // namespace eng::scene
