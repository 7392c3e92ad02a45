#pragma once
// A rigid body makes its object move under physics: gravity, forces, collisions with the rest of
// the world. Its shape is the solid colliders on the same object. A kinematic body is moved by
// its object's transform and pushes dynamic bodies out of its way; a dynamic one moves the object.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/physics/world_pose.h"
#include "platform/runtime/component.h"

class btRigidBody;
class btCollisionShape;

namespace eng {

class Collider;
class PhysicsWorld;

ENGINE_ENUM(
    ForceMode,
    Force,          // newtons, over the next physics step (the mass matters)
    Acceleration,   // metres per second squared, over the next physics step (the mass does not)
    Impulse,        // newton seconds, at once (the mass matters)
    VelocityChange  // metres per second, at once (the mass does not)
)

class Rigidbody : public Component {
  ENGINE_CLASS(Rigidbody, Component)
  float mass = 1;  // kilograms
  float drag = 0;  // linear damping per second (0: none)
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;

  static void bind(Binder<Rigidbody>& b);

  Rigidbody();
  ~Rigidbody() override;

  // Metres per second in world space. Kinematic bodies ignore what is set.
  glm::vec3 velocity() const;
  void setVelocity(glm::vec3 velocity);
  // Radians per second about each world axis.
  glm::vec3 angularVelocity() const;
  void setAngularVelocity(glm::vec3 velocity);
  // A force through the centre of mass, in world space. Kinematic bodies and bodies that are not
  // in the physics world (inactive or disabled) ignore it.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  bool isSleeping() const;

  bool inPhysicsWorld() const { return physics_ != nullptr; }
  const std::vector<Collider*>& colliders() const { return colliders_; }

 protected:
  void onActivate() override;
  void onDeactivate() override;

 private:
  friend class PhysicsWorld;

  struct Settings {
    float mass = 0;
    float drag = 0;
    float angularDrag = 0;
    bool useGravity = false;
    bool isKinematic = false;
    bool operator==(const Settings&) const = default;
  };
  Settings settings() const { return {mass, drag, angularDrag, useGravity, isKinematic}; }
  // The Bullet body with the current settings applied; null when kinematic or not in the world.
  btRigidBody* simulatedBody();

  PhysicsWorld* physics_ = nullptr;  // set while registered
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCollisionShape> shape_;  // a compound of the colliders, or empty; none for one
  std::vector<Collider*> colliders_;
  size_t bodySlot_ = 0;  // index in the physics world's body list
  Settings applied_;     // what the Bullet body was last set up with
  int builtLayer_ = 0;   // its object's layer then (layer_rules.h)
  WorldPose syncedPose_;
  glm::vec3 pendingVelocity_{0.0f};  // set before the body is in the world
  glm::vec3 pendingAngularVelocity_{0.0f};
};

}  // namespace eng
