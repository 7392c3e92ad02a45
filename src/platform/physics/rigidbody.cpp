/*
 * Passes velocity and force requests on to a Bullet body. Activation registers the component with
 * its world's PhysicsWorld; deactivation or destruction takes it out. While no body exists,
 * velocities wait in pending fields; otherwise reads go straight to Bullet, and changes go through
 * simulatedBody(), which first brings the body's settings up to date.
 */
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"

namespace eng {

void Rigidbody::bind(Binder<Rigidbody>& b) {
  b.field("mass", &Rigidbody::mass).positive();
  b.field("drag", &Rigidbody::drag);
  b.field("angularDrag", &Rigidbody::angularDrag);
  b.field("useGravity", &Rigidbody::useGravity);
  b.field("isKinematic", &Rigidbody::isKinematic);
  b.method("velocity", &Rigidbody::velocity);
  b.method("setVelocity", &Rigidbody::setVelocity);
  b.method("angularVelocity", &Rigidbody::angularVelocity);
  b.method("setAngularVelocity", &Rigidbody::setAngularVelocity);
  b.method("AddForce", &Rigidbody::AddForce);
  b.method("isSleeping", &Rigidbody::isSleeping);
  b.executionOrder(-1100);  // before colliders, which then join the body directly
}

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // The object may be going too, so false keeps the physics world from reading it.
  if (physics_) physics_->removeRigidbody(*this, false);
}

void Rigidbody::onActivate() {
  world().service<PhysicsWorld>().addRigidbody(*this);
}

void Rigidbody::onDeactivate() {
  if (physics_) physics_->removeRigidbody(*this, true);
}

btRigidBody* Rigidbody::simulatedBody() {
  if (!body_) return nullptr;
  // Settings changed since the last step (a ragdoll turned dynamic) apply before the change.
  if (settings() != applied_) physics_->rebuildBody(*this);
  return applied_.isKinematic ? nullptr : body_.get();
}

glm::vec3 Rigidbody::velocity() const {
  return body_ ? toGlm(body_->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::setVelocity(glm::vec3 v) {
  if (!body_) {
    pendingVelocity_ = v;
  } else if (btRigidBody* body = simulatedBody()) {
    body->setLinearVelocity(toBt(v));
    // Bullet does not move a sleeping body, so without waking it the new velocity would have no
    // effect.
    body->activate(true);
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  return body_ ? toGlm(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::setAngularVelocity(glm::vec3 v) {
  if (!body_) {
    pendingAngularVelocity_ = v;
  } else if (btRigidBody* body = simulatedBody()) {
    body->setAngularVelocity(toBt(v));
    body->activate(true);
  }
}

void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
  btRigidBody* body = simulatedBody();
  if (!body) return;
  body->activate(true);
  switch (mode) {
    case ForceMode::Force:
      body->applyCentralForce(toBt(force));
      break;
    case ForceMode::Acceleration:
      // Bullet multiplies by the inverse mass when it integrates, which cancels this: at mass 4,
      // an acceleration of 3 becomes a force of 3 / 0.25 = 12, and 12 * 0.25 = 3 again.
      body->applyCentralForce(toBt(force) / body->getInvMass());
      break;
    case ForceMode::Impulse:
      body->applyCentralImpulse(toBt(force));
      break;
    case ForceMode::VelocityChange:
      body->setLinearVelocity(body->getLinearVelocity() + toBt(force));
      break;
  }
}

bool Rigidbody::isSleeping() const {
  // A body that is only about to fall asleep still counts as awake, and without a Bullet body the
  // answer is false.
  return body_ && body_->getActivationState() == ISLAND_SLEEPING;
}

}  // namespace eng

ENGINE_REGISTER(eng::Rigidbody)
