#pragma once
// A collider gives its object a shape in the physics world. Colliders of an object without a
// Rigidbody are static (level geometry, crates); the solid colliders of an object with one form
// that body's shape. The object supplies layer and tag. A trigger pushes nothing: it reports
// objects entering and leaving it (onTriggerEnter / onTriggerExit on both objects' behaviours
// that are CollisionListeners).
#include <array>
#include <glm/glm.hpp>
#include <memory>

#include "platform/physics/world_pose.h"
#include "platform/runtime/component.h"

class btCollisionShape;
class btCollisionObject;

namespace eng {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
  ENGINE_CLASS(Collider, Component)
  bool isTrigger = false;
  glm::vec3 center{0.0f};  // the shape's centre in the object's local space

  static void bind(Binder<Collider>& b) {
    b.field("isTrigger", &Collider::isTrigger);
    b.field("center", &Collider::center);
    b.executionOrder(-1000);  // in a batch, physics shapes exist before behaviours start
  }

  ~Collider() override;

  // The rigid body whose shape this collider is part of, if any.
  Rigidbody* attachedRigidbody() const { return body_; }
  // In the physics world now (enabled on an active object).
  bool inPhysicsWorld() const { return physics_ != nullptr; }
  // A trigger detects without pushing (a character body never is one).
  bool actsAsTrigger() const { return isTrigger && !isCharacter(); }

 protected:
  enum class Role { Shape, Character };
  explicit Collider(Role role = Role::Shape);

  void onActivate() override;
  void onDeactivate() override;
  // Subclasses owning data their shape reads leave the world in their own destructor.
  void leavePhysicsWorld();

  // The Bullet shape for the object's world scale, with `center` left to the caller.
  virtual std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) = 0;
  // The size fields the shape was built from; a change rebuilds it at the next physics step.
  using ShapeParameters = std::array<float, 4>;
  virtual ShapeParameters shapeParameters() const = 0;
  // Whether this collider can be part of a rigid body's compound shape (convex solids only).
  virtual bool joinsBodies() const { return true; }

  bool isCharacter() const { return role_ == Role::Character; }
  PhysicsWorld* physics() const { return physics_; }
  btCollisionObject* bulletObject() const { return object_.get(); }

 private:
  friend class PhysicsWorld;

  Role role_;
  PhysicsWorld* physics_ = nullptr;  // set while registered
  Rigidbody* body_ = nullptr;        // set while part of a rigid body's shape
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // set while standing alone in the world
  size_t registrySlot_ = 0;                    // index in the physics world's collider list
  // What the placed shape was built from.
  ShapeParameters builtParameters_{};
  glm::vec3 builtCenter_{0.0f};
  glm::vec3 builtScale_{1.0f};
  bool builtTrigger_ = false;
  bool builtMoving_ = false;
  int builtLayer_ = 0;    // the object's layer when placed (layer_rules.h)
  WorldPose syncedPose_;  // the object's pose last given to Bullet
  // A moving solid's Bullet pose at the last step, to tell whether it moved since.
  glm::vec3 steppedOrigin_{NAN};
  glm::mat3 steppedBasis_{0.0f};
  CachedWorldPose pose_;  // the object's pose now
};

}  // namespace eng
