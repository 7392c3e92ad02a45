#pragma once
// Draws a polyline through world-space points while enabled and active.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/runtime/component.h"

namespace eng {

class LineRenderer : public Component {
  ENGINE_CLASS(LineRenderer, Component)

  std::vector<glm::vec3> points;  // world space
  std::string material;           // the front end's material name
  float width = 0.1f;             // metres

  static void bind(Binder<LineRenderer>& b) {
    b.field("points", &LineRenderer::points);
    b.field("material", &LineRenderer::material);
    b.field("width", &LineRenderer::width);
  }
};

}  // namespace eng
