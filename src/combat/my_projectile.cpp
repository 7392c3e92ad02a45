/*
 * Moves the object each frame and then looks ahead from the new position, so the ray starts where
 * the move ended. moveDirection governs only the movement; the ray takes its direction from the
 * transform.
 */
#include "combat/my_projectile.h"

#include <fmt/format.h>

#include "devices/layer_list.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER(MyProjectile)

namespace {
constexpr float kLookAhead = 1;  // metres
}  // namespace

void MyProjectile::bind(eng::Binder<MyProjectile>& b) {
  b.field("moveDirection", &MyProjectile::moveDirection);
  b.field("speed", &MyProjectile::speed);
  b.field("hitMask", &MyProjectile::hitMask);
  b.method("UpdateDirection", &MyProjectile::UpdateDirection);
  b.method("HitObject", &MyProjectile::HitObject);
}

void MyProjectile::UpdateDirection(glm::vec3 dir) {
  moveDirection = dir;
}

void MyProjectile::onFrame() {
  // moveDirection is used at its full length, so (0, 0, 2) at speed 3 covers 6 units a second.
  transform().setPosition(transform().position() +
                          moveDirection * speed * world().time.scaledFrameTime);
  HitObject();
}

void MyProjectile::HitObject() {
  eng::RaycastHit hit;
  // A target that stays in reach is logged again every frame, since a hit changes no state.
  if (eng::Physics::Raycast(transform().position(), transform().forward(), kLookAhead, hit,
                            layerMaskOf(hitMask)))
    eng::Log::info(fmt::format("MyProjectile hit {}", hit.collider->gameObject().name()),
                   &gameObject());
}
