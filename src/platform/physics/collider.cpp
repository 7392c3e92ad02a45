/*
 * Enters the physics world on activation and leaves it on deactivation or destruction.
 */
#include "platform/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics_world.h"

namespace eng {

Collider::Collider(Role role) : role_(role) {}

Collider::~Collider() {
  leavePhysicsWorld();
}

// Does nothing when unregistered, so a subclass destructor may call it before ~Collider does.
void Collider::leavePhysicsWorld() {
  if (physics_) physics_->removeCollider(*this, false);
}

void Collider::onActivate() {
  world().service<PhysicsWorld>().addCollider(*this);
}

void Collider::onDeactivate() {
  if (physics_) physics_->removeCollider(*this, true);
}

}  // namespace eng

ENGINE_REGISTER(eng::Collider)
