#pragma once
// A plain test projectile: it moves by moveDirection × speed each second and logs the name of
// whatever lies within 1 m ahead of it on hitMask. It deals no damage.
#include <vector>

#include "platform/runtime/component.h"

class MyProjectile : public eng::Component {
  ENGINE_CLASS(MyProjectile, eng::Component)

  glm::vec3 moveDirection{0, 0, 1};
  float speed = 1;           // units per second
  std::vector<int> hitMask;  // the layers it notices

  void UpdateDirection(glm::vec3 dir);
  void HitObject();

  static void bind(eng::Binder<MyProjectile>& b);

 protected:
  void onFrame() override;
};
