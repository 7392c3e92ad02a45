#pragma once
// A ball-and-socket joint with a cone limit, holding this object's Rigidbody to another one, as
// between the bodies of a ragdoll, or to its place in the world when none is connected. It takes
// hold, in the pose the bodies have then, at the first physics step both are in the world, and
// lets go when either leaves. A joint whose connected body was destroyed holds nothing (it does
// not fall back to the world) until it is given another body or enabled again.
#include <glm/glm.hpp>
#include <memory>

#include "platform/runtime/component.h"

class btTypedConstraint;

namespace eng {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
  ENGINE_CLASS(Joint, Component)
  Ref<Rigidbody> connectedBody;      // empty: held to the world
  glm::vec3 anchor{0.0f};            // the pivot, in this object's local space
  glm::vec3 axis{0.0f, 1.0f, 0.0f};  // the cone's axis (and the twist axis), local
  float swingLimit = 45;             // degrees either side of the axis
  float twistLimit = 30;             // degrees either way about the axis

  static void bind(Binder<Joint>& b);

  Joint();
  ~Joint() override;

  // The joint is holding both bodies now.
  bool isConnected() const { return constraint_ != nullptr; }

 protected:
  void onActivate() override;
  void onDeactivate() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* physics_ = nullptr;  // set while registered
  std::unique_ptr<btTypedConstraint> constraint_;
  Rigidbody* bodyA_ = nullptr;  // the bodies the constraint holds
  Rigidbody* bodyB_ = nullptr;
  bool hadBody_ = false;  // connected to a body since enabled
  bool reportedMissingBody_ = false;
};

}  // namespace eng
