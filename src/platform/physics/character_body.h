#pragma once
// A character body: an upright capsule moved by its owner (the player's or a walker's code), not
// by forces. Move slides along walls, climbs steps up to stepOffset and slopes up to slopeLimit,
// and sweeps the capsule, so it cannot pass through thin walls. Gravity is the caller's to apply.
// It is a collider: rays hit it, triggers see it, and dynamic bodies are pushed out of it.
#include <glm/glm.hpp>

#include "platform/physics/collider.h"
#include "platform/physics/layers.h"

namespace eng {

class CharacterBody : public Collider {
  ENGINE_CLASS(CharacterBody, Collider)
  float radius = 0.5f;      // metres
  float height = 2.0f;      // metres, end to end (at least 2 × radius)
  float stepOffset = 0.3f;  // the highest step it walks up, metres
  float slopeLimit = 45;    // the steepest slope it walks up, degrees
  float skinWidth = 0.02f;  // the gap it keeps from what it touches, metres
  // The layers whose colliders stop its moves (set in code: hit boxes it should pass through).
  uint32_t collisionMask = kAllLayers;

  static void bind(Binder<CharacterBody>& b);

  CharacterBody();

  // Moves by `displacement` (world space, metres) with collision. Inactive bodies refuse (logged).
  void Move(glm::vec3 displacement);
  // Standing on walkable ground after the last Move.
  bool isGrounded() const { return grounded_; }
  // What Move achieved this frame, per second of scaled time.
  glm::vec3 velocity() const { return velocity_; }

 protected:
  std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) override;
  ShapeParameters shapeParameters() const override { return {radius, height, 0, 0}; }
  bool joinsBodies() const override { return false; }

 private:
  glm::vec3 capsuleCenter() const;
  void moveCapsuleTo(const glm::vec3& capsuleCenter);

  bool grounded_ = false;
  glm::vec3 velocity_{0.0f};
  glm::vec3 frameDisplacement_{0.0f};
  uint64_t displacementFrame_ = 0;
};

}  // namespace eng
