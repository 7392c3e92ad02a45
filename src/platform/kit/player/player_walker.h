#pragma once
// The player's movement on its CharacterBody, every physics step: walking, sprinting, crouching
// and jumping under gravity; fall damage on landing; swimming in water volumes, with the breath
// running out while the head is under and drowning after that.
//
// Directions follow the root's yaw (the look controller turns it); in water the look pitch steers
// up and down too.
#include <glm/glm.hpp>
#include <optional>

#include "platform/runtime/component.h"

namespace eng {
class CapsuleCollider;
class CharacterBody;
}  // namespace eng

namespace kit {

class FirstPersonPlayer;

class PlayerWalker : public eng::Component {
  ENGINE_CLASS(PlayerWalker, eng::Component)

  // Input, from PlayerInput or a bot.
  float inputX = 0;  // strafe: -1 left .. 1 right
  float inputY = 0;  // -1 back .. 1 forward
  bool sprint = false;
  bool cancelSprint = false;  // ends the current sprint; cleared once sprint is let go
  bool crouch = false;
  // Jumps at the next physics step on the ground (or within a moment of leaving it, or of
  // landing); in water it is a stroke upwards, out of the water at the surface.
  void Jump();
  // Input axes to 0 and the sprint cancelled.
  void stop();

  float walkSpeed = 4;        // metres per second
  float sprintSpeed = 7;      // metres per second
  float crouchSpeed = 2;      // metres per second
  float acceleration = 40;    // metres per second² towards the wanted speed on the ground
  float airControl = 0.25f;   // share of the acceleration in the air
  float jumpHeight = 1.2f;    // metres
  float gravity = 20;         // metres per second²
  float crouchHeight = 1.1f;  // the body's height crouched, metres (standing: its height at start)

  float fallDamageThreshold = 4;   // metres a fall may drop without damage
  float fallDamageMultiplier = 8;  // hit points per metre fallen beyond the threshold

  float swimSpeed = 2.5f;         // metres per second
  float wadeDepth = 1;            // water deeper than this at the feet makes the walker swim
  float holdBreathDuration = 15;  // seconds of breath with the head under water
  float drowningDamage = 20;      // hit points per second once the breath is gone

  eng::Ref<eng::CapsuleCollider> capsuleCollider;  // the player's capsule; found when empty
  eng::Ref<eng::GameObject> head;                  // the camera; found as the look controller's

  // State, read by the game and the HUD.
  float breathLeft = 15;  // seconds
  bool drowning = false;  // out of breath with the head under water
  bool falling = false;   // in the air since leaving the ground, until the landing
  bool swimming() const { return swimming_; }
  bool inWater() const { return waterSurface_.has_value(); }
  bool headUnderWater() const { return headUnder_; }  // as of the last physics step
  bool isGrounded() const { return grounded_; }
  bool sprinting() const { return sprinting_; }
  glm::vec3 velocity() const { return velocity_; }

  static void bind(eng::Binder<PlayerWalker>& b);

 protected:
  void onCreate() override;
  void onActivate() override;
  void onPhysicsStep() override;

 private:
  void findWater();
  void updateCrouch(float dt);
  void walk(float dt);
  void swim(float dt);
  void afterMove(const glm::vec3& moved);
  void trackFall();
  void updateBreath(float dt);
  glm::vec3 feet() const;
  float eyeHeight() const;  // world height of the eyes
  void takeJump();          // a jump asked for within the last moment, used up
  glm::vec3 horizontalWish() const;
  float jumpSpeed() const;

  eng::Ref<eng::CharacterBody> body_;
  eng::Ref<FirstPersonPlayer> player_;
  std::optional<float> waterSurface_;  // the surface of the water the body is in
  float standingHeight_ = 1.8f;
  float standingCenter_ = 0.9f;  // the body's centre height standing, in the root's space
  glm::vec3 velocity_{0};
  bool grounded_ = false;
  bool swimming_ = false;
  bool sprinting_ = false;
  bool waterJump_ = false;            // rising out of the water: no holding at the surface
  bool headUnder_ = false;            // the eyes below the surface of the water the body is in
  float fallStart_ = 0;               // the highest point of the current fall
  float groundHeight_ = 0;            // the feet's height when last on the ground
  float eyeLocal_ = 1.6f;             // the head's local height now (moves while crouching)
  glm::vec3 headRest_{0};             // the head's local position standing
  std::optional<glm::vec3> movedTo_;  // where the last step's Move left the root
  double jumpRequested_ = -1;         // game time of the last Jump(), -1 once used
  double lastGrounded_ = -1;          // game time
};

}  // namespace kit
