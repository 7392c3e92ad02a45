#pragma once
// Draws a primitive shape in a flat colour at its object's transform while enabled and active.
#include "platform/runtime/component.h"

namespace eng {
ENGINE_ENUM(MeshShape, Box, Sphere, Capsule, Cylinder, Plane, Quad)
}  // namespace eng

namespace eng {

class MeshRenderer : public Component {
  ENGINE_CLASS(MeshRenderer, Component)

  MeshShape shape = MeshShape::Box;
  Color color;

  static void bind(Binder<MeshRenderer>& b) {
    b.field("shape", &MeshRenderer::shape);
    b.field("color", &MeshRenderer::color);
  }
};

}  // namespace eng
