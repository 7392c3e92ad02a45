#pragma once
// Something that blocks the soldiers' paths while enabled and active: a box in its object's local
// space (a closed door, a barricade). The navigation grid blocks the cells under the box, and
// those within the agents' radius of it; disabling it (the door opened) opens them again. Moving
// the object moves the blocked cells with it.
#include <glm/glm.hpp>

#include "platform/runtime/component.h"

namespace kit {

class NavObstacle : public eng::Component {
  ENGINE_CLASS(NavObstacle, eng::Component)

  glm::vec3 center{0.0f};  // the box's centre, object space
  glm::vec3 size{1.0f};    // the box's full extent, object space

  static void bind(eng::Binder<NavObstacle>& b) {
    b.field("center", &NavObstacle::center);
    b.field("size", &NavObstacle::size);
  }

 protected:
  void onActivate() override;
  void onDeactivate() override;
};

}  // namespace kit
