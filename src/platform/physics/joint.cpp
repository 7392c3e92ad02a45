/*
 * Binds the joint's settings and keeps it registered with the physics world while it is active;
 * the constraint itself is not built here.
 */
#include "platform/physics/joint.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace eng {

void Joint::bind(Binder<Joint>& b) {
  b.field("connectedBody", &Joint::connectedBody).optional();
  b.field("anchor", &Joint::anchor);
  b.field("axis", &Joint::axis);
  b.field("swingLimit", &Joint::swingLimit);
  b.field("twistLimit", &Joint::twistLimit);
  b.method("isConnected", &Joint::isConnected);
}

Joint::Joint() = default;

Joint::~Joint() {
  if (physics_) physics_->removeJoint(*this);
}

void Joint::onActivate() {
  // Cleared before registering, so a body held during an earlier activation does not count.
  hadBody_ = false;
  world().service<PhysicsWorld>().addJoint(*this);
}

void Joint::onDeactivate() {
  if (physics_) physics_->removeJoint(*this);
}

}  // namespace eng

ENGINE_REGISTER(eng::Joint)
