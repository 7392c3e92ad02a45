#pragma once
// Trigger and contact callbacks. A behaviour that wants them also derives from this interface:
//
//   class Pickup : public eng::Component, public eng::CollisionListener { ... };
//
// The physics world calls them on every active and enabled behaviour of both objects: when a
// pair with a trigger starts or stops overlapping, and when two solid colliders start touching.
namespace eng {

class Collider;

class CollisionListener {
 public:
  virtual ~CollisionListener() = default;

 protected:
  friend class PhysicsDispatch;
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onContact(Collider&) {}
};

}  // namespace eng
