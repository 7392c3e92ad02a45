/*
 * Moves the player's body on foot and in water, one physics step at a time. Each step finds the
 * water first, because crouching, sprinting and the choice between walk and swim follow from it.
 * Then walk or swim sets velocity_, the body moves, and afterMove corrects the velocity and ground
 * state from what the move achieved. Fall and breath come last, since they judge the new position,
 * and both hurt the player through DamagePlayer. Jump only leaves a timed request, which walk or
 * swim takes up in a later step.
 */
#include "platform/kit/player/player_walker.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/common/hooks.h"
#include "platform/kit/common/layers.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/player/look_controller.h"
#include "platform/kit/player/water_volume.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_body.h"
#include "platform/physics/physics.h"
#include "platform/runtime/require.h"

ENGINE_REGISTER(kit::PlayerWalker)

namespace kit {

namespace {

constexpr float kGroundStick = 2;     // metres per second down while grounded, to follow slopes
constexpr double kJumpBuffer = 0.15;  // seconds a Jump() waits for the ground
constexpr double kCoyoteTime = 0.1;   // seconds after leaving the ground a jump still works
constexpr float kSwimDrag = 4;        // per second: how fast the swim velocity follows input
constexpr float kFloatLine = 0.1f;    // metres the eyes rest above the surface when floating
constexpr float kBreathRefillSeconds = 3;  // from empty to full with the head out
constexpr float kEyeSpeed = 5;             // metres per second the head moves when crouching
constexpr float kTeleportDistance = 1;     // metres moved between steps that count as a teleport

// `from` moved towards `to` by at most `maxStep`.
glm::vec2 approach(glm::vec2 from, glm::vec2 to, float maxStep) {
  const glm::vec2 d = to - from;
  const float length = glm::length(d);
  // Returning the target when it is within reach also covers a distance of 0, which would
  // otherwise be divided by below.
  return length <= maxStep ? to : from + d * (maxStep / length);
}

// The horizontal direction of a vector at unit length, or zero when it points straight up or down
// and has no horizontal direction to normalise.
glm::vec3 flat(glm::vec3 v) {
  v.y = 0;
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : glm::vec3(0);
}

}  // namespace

void PlayerWalker::bind(eng::Binder<PlayerWalker>& b) {
  b.field("inputX", &PlayerWalker::inputX);
  b.field("inputY", &PlayerWalker::inputY);
  b.field("sprint", &PlayerWalker::sprint);
  b.field("cancelSprint", &PlayerWalker::cancelSprint);
  b.field("crouch", &PlayerWalker::crouch);
  b.field("walkSpeed", &PlayerWalker::walkSpeed);
  b.field("sprintSpeed", &PlayerWalker::sprintSpeed);
  b.field("crouchSpeed", &PlayerWalker::crouchSpeed);
  b.field("acceleration", &PlayerWalker::acceleration);
  b.field("airControl", &PlayerWalker::airControl);
  b.field("jumpHeight", &PlayerWalker::jumpHeight);
  b.field("gravity", &PlayerWalker::gravity);
  b.field("crouchHeight", &PlayerWalker::crouchHeight);
  b.field("fallDamageThreshold", &PlayerWalker::fallDamageThreshold);
  b.field("fallDamageMultiplier", &PlayerWalker::fallDamageMultiplier);
  b.field("swimSpeed", &PlayerWalker::swimSpeed);
  b.field("wadeDepth", &PlayerWalker::wadeDepth);
  b.field("holdBreathDuration", &PlayerWalker::holdBreathDuration);
  b.field("drowningDamage", &PlayerWalker::drowningDamage);
  b.field("capsuleCollider", &PlayerWalker::capsuleCollider).optional();
  b.field("head", &PlayerWalker::head).optional();
  b.field("breathLeft", &PlayerWalker::breathLeft);
  b.field("drowning", &PlayerWalker::drowning);
  b.field("falling", &PlayerWalker::falling);
  b.method("Jump", &PlayerWalker::Jump);
  b.method("stop", &PlayerWalker::stop);
  b.method("swimming", &PlayerWalker::swimming);
  b.method("headUnderWater", &PlayerWalker::headUnderWater);
  b.method("inWater", &PlayerWalker::inWater);
  b.method("isGrounded", &PlayerWalker::isGrounded);
  b.method("sprinting", &PlayerWalker::sprinting);
  b.method("velocity", &PlayerWalker::velocity);
}

void PlayerWalker::onCreate() {
  player_ = getComponent<FirstPersonPlayer>();
  if (!capsuleCollider) capsuleCollider = getComponent<eng::CapsuleCollider>();
  if (!head)
    if (LookController* look = gameObject().getComponentInChildren<LookController>(true))
      head = &look->gameObject();
  if (eng::GameObject* h = head.get()) {
    headRest_ = h->transform().localPosition;
    eyeLocal_ = headRest_.y;
  }
  breathLeft = holdBreathDuration;
  // Last, so that a walker without a body still knows its player and head.
  eng::CharacterBody& body = eng::require<eng::CharacterBody>(gameObject());
  body_ = &body;
  body.collisionMask &= layers::CharacterMoves;
  standingHeight_ = body.height;
  standingCenter_ = body.center.y;
}

// Forgetting the last position makes the next step treat the player as just placed, so no speed or
// fall survives a time spent disabled.
void PlayerWalker::onActivate() {
  movedTo_.reset();
}

void PlayerWalker::Jump() {
  jumpRequested_ = world().time.gameTime;
}

// Leaves velocity_ alone, so the player slows down at the usual acceleration. cancelSprint then
// blocks sprinting until the sprint input has been released once.
void PlayerWalker::stop() {
  inputX = inputY = 0;
  cancelSprint = true;
}

// The take-off speed that rises to jumpHeight under gravity, from v² = 2gh: gravity 10 and height
// 1.25 give 5 metres per second. A negative height counts as 0, which keeps the root valid.
float PlayerWalker::jumpSpeed() const {
  return std::sqrt(2 * gravity * std::max(jumpHeight, 0.0f));
}

glm::vec3 PlayerWalker::feet() const {
  const eng::CharacterBody& body = *body_;
  const glm::vec3 center = transform().worldMatrix() * glm::vec4(body.center, 1);
  return center - glm::vec3(0, body.height * 0.5f, 0);
}

float PlayerWalker::eyeHeight() const {
  if (const eng::GameObject* h = head.get()) return h->transform().position().y;
  return feet().y + body_->height * 0.9f;
}

// Limits the length as well as each axis, so a full diagonal (1, 1), of length 1.41, is no faster
// than straight ahead, while a half-pushed stick keeps its 0.5.
glm::vec3 PlayerWalker::horizontalWish() const {
  glm::vec3 wish = flat(transform().right()) * std::clamp(inputX, -1.0f, 1.0f) +
                   flat(transform().forward()) * std::clamp(inputY, -1.0f, 1.0f);
  const float length = glm::length(wish);
  return length > 1 ? wish / length : wish;
}

// Any negative time means no request is waiting; both readers test for >= 0 first.
void PlayerWalker::takeJump() {
  jumpRequested_ = -1;
}

void PlayerWalker::onPhysicsStep() {
  eng::CharacterBody* body = body_.get();
  if (!body || !body->isActiveAndEnabled()) return;
  const float dt = eng::Time::kPhysicsStep;
  // Just placed, or put somewhere else from outside (a teleport, a staged scene): no fall and
  // no momentum carried over.
  if (!movedTo_ || glm::distance(*movedTo_, transform().position()) > kTeleportDistance) {
    velocity_ = glm::vec3(0);
    falling = false;
    waterJump_ = false;
    groundHeight_ = feet().y;
  }
  findWater();
  updateCrouch(dt);
  if (!sprint) cancelSprint = false;
  sprinting_ = sprint && !cancelSprint && !crouch && !swimming_ && inputY > 0;
  if (swimming_)
    swim(dt);
  else
    walk(dt);

  const glm::vec3 before = transform().position();
  body->Move(velocity_ * dt);
  movedTo_ = transform().position();
  // Hands over the speed really achieved, which is less than velocity_ when something was in the
  // way.
  afterMove((*movedTo_ - before) / dt);
  trackFall();
  updateBreath(dt);
}

void PlayerWalker::findWater() {
  waterSurface_.reset();
  const float radius = body_->radius;
  // The sphere's lowest point is at the feet, so water is found as soon as they dip in. Where
  // volumes overlap, the highest surface wins.
  const glm::vec3 probe = feet() + glm::vec3(0, radius, 0);
  for (eng::Collider* c : eng::Physics::OverlapSphere(probe, radius, eng::layerBit(layers::Water),
                                                      eng::QueryTriggers::Collide))
    if (const WaterVolume* water = c->getComponent<WaterVolume>())
      waterSurface_ =
          std::max(waterSurface_.value_or(water->surfaceHeight()), water->surfaceHeight());
  // Measured from the feet: with a wadeDepth of 1.2, water 1 metre deep is walked through and
  // water 1.5 metres deep is swum in.
  swimming_ = waterSurface_ && *waterSurface_ - feet().y > wadeDepth;
  if (!swimming_) waterJump_ = false;
}

void PlayerWalker::updateCrouch(float dt) {
  eng::CharacterBody& body = *body_;
  // The min keeps a crouchHeight larger than the standing height from making the player grow.
  float height = crouch ? std::min(crouchHeight, standingHeight_) : standingHeight_;
  if (height > body.height) {
    // Stand up only where there is room over the head.
    const glm::vec3 top = feet() + glm::vec3(0, body.height - body.radius, 0);
    eng::RaycastHit hit;
    // Casts the body's top sphere upwards by the height to be gained. It is slightly narrower than
    // the body, so a wall alongside is less likely to count as a ceiling. If something is hit, the
    // height stays and the next step tries again.
    if (eng::Physics::SphereCast(top, body.radius * 0.95f, glm::vec3(0, 1, 0),
                                 height - body.height + body.skinWidth, hit,
                                 ~eng::layerBit(layers::Player)))
      height = body.height;
  }
  if (height != body.height) {
    // The feet stay where they are: only the top of the body moves.
    body.height = height;
    // The centre drops by half the lost height. Standing 1.8 with the centre at 0.9 and crouching
    // to 1.0 gives 0.5, so the bottom stays at 0.
    body.center.y = standingCenter_ - (standingHeight_ - height) * 0.5f;
    if (eng::CapsuleCollider* capsule = capsuleCollider.get()) {
      capsule->height = height;
      capsule->center.y = body.center.y;
    }
  }
  if (eng::GameObject* h = head.get()) {
    // The head drops by the whole lost height, but gradually. The min and max below stop it
    // exactly on the target, so the inequality test ends the movement.
    const float target = headRest_.y - (standingHeight_ - body.height);
    if (eyeLocal_ != target) {
      eyeLocal_ = target > eyeLocal_ ? std::min(target, eyeLocal_ + kEyeSpeed * dt)
                                     : std::max(target, eyeLocal_ - kEyeSpeed * dt);
      h->transform().localPosition = glm::vec3(headRest_.x, eyeLocal_, headRest_.z);
    }
  }
}

void PlayerWalker::walk(float dt) {
  const float speed = crouch ? crouchSpeed : sprinting_ ? sprintSpeed : walkSpeed;
  const glm::vec3 wish = horizontalWish() * speed;
  const float accel = acceleration * (grounded_ ? 1 : airControl);
  // The vec2 carries x and z, so horizontal.y is the speed along z. The vertical speed is left out
  // and handled separately below.
  const glm::vec2 horizontal = approach({velocity_.x, velocity_.z}, {wish.x, wish.z}, accel * dt);
  velocity_.x = horizontal.x;
  velocity_.z = horizontal.y;

  const double now = world().time.gameTime;
  // A jump asked for up to 0.15 seconds before landing still happens on landing; an older request
  // is ignored.
  const bool jumpWanted = jumpRequested_ >= 0 && now - jumpRequested_ <= kJumpBuffer;
  const bool canJump = grounded_ || (lastGrounded_ >= 0 && now - lastGrounded_ <= kCoyoteTime);
  if (jumpWanted && canJump) {
    takeJump();
    velocity_.y = jumpSpeed();
    grounded_ = false;
    // Closes the grace period after leaving the ground, or a second Jump() within 0.1 seconds
    // would work in mid-air.
    lastGrounded_ = -1;
  } else if (grounded_) {
    velocity_.y = -kGroundStick;
  } else {
    velocity_.y -= gravity * dt;
  }
}

void PlayerWalker::swim(float dt) {
  // Unlike walking, forward follows the view's tilt, so pushing the stick while looking down
  // dives.
  const glm::vec3 look = head ? head->transform().forward() : transform().forward();
  glm::vec3 wish = flat(transform().right()) * std::clamp(inputX, -1.0f, 1.0f) +
                   look * std::clamp(inputY, -1.0f, 1.0f);
  if (glm::length(wish) > 1) wish = glm::normalize(wish);
  wish *= swimSpeed;
  // The share of the remaining speed difference closed in one step; a step of 0.02 seconds would
  // close 8 percent. The cap at 1 prevents overshooting.
  const float follow = std::min(1.0f, kSwimDrag * dt);
  velocity_.x += (wish.x - velocity_.x) * follow;
  velocity_.z += (wish.z - velocity_.z) * follow;

  // Reading the optional is valid because swimming_, which leads here, is only set when a surface
  // was found.
  const float surface = *waterSurface_;
  const float eye = eyeHeight();
  if (jumpRequested_ >= 0 && world().time.gameTime - jumpRequested_ <= kJumpBuffer) {
    takeJump();
    // At the surface a jump leaves the water (onto an edge); below it, a stroke up.
    waterJump_ = eye >= surface;
    velocity_.y = waterJump_ ? jumpSpeed() : swimSpeed;
  }
  // With the surface at 10, eyes above 10.2 count as out of the water and gravity takes over.
  // After a jump it does so from the start, until the rise is spent.
  if (waterJump_ || eye > surface + 2 * kFloatLine) {
    velocity_.y -= gravity * dt;  // in the air over the water
    if (velocity_.y <= 0) waterJump_ = false;
    return;
  }
  velocity_.y += (wish.y - velocity_.y) * follow;
  // Rise no higher than floating with the eyes just out.
  const float floatLine = surface + kFloatLine;
  // Limits the rise so that this step ends at the float line: eyes at 9.95, a line at 10.1 and a
  // step of 0.02 allow 7.5 metres per second. Eyes already above the line give 0, not a push down.
  if (velocity_.y > 0 && eye + velocity_.y * dt > floatLine)
    velocity_.y = std::max(0.0f, (floatLine - eye) / dt);
}

void PlayerWalker::afterMove(const glm::vec3& moved) {
  const bool rising = velocity_.y > 0;
  // A body moving upwards never counts as grounded, even if it still reports contact in the first
  // step of a jump; otherwise walk would cancel the jump.
  grounded_ = body_->isGrounded() && !rising;
  if (grounded_) lastGrounded_ = world().time.gameTime;
  // Walls and ceilings take away the speed they stop.
  velocity_.x = moved.x;
  velocity_.z = moved.z;
  // Achieving less than half the intended rise counts as hitting a ceiling: 1 of 5 metres per
  // second leaves 1, while 3 of 5 leaves the 5 untouched.
  if (rising && moved.y < velocity_.y * 0.5f) velocity_.y = std::max(moved.y, 0.0f);
  if (grounded_ && velocity_.y < 0) velocity_.y = 0;
}

void PlayerWalker::trackFall() {
  if (inWater()) {
    falling = false;  // water breaks every fall
    return;
  }
  const float y = feet().y;
  if (!grounded_) {
    // From the ground it left (the body may round a ledge's edge before it lets go), or the
    // highest point of a jump.
    fallStart_ = std::max(falling ? fallStart_ : groundHeight_, y);
    falling = true;
    return;
  }
  // Refreshed on each grounded step out of the water, so it holds the height last stood on when a
  // fall begins.
  groundHeight_ = y;
  if (!falling) return;
  falling = false;
  const float fallen = fallStart_ - y;
  if (fallen <= fallDamageThreshold || !player_) return;
  if (hooks().fallDamageAllowed && !hooks().fallDamageAllowed()) return;
  // Only the height beyond the threshold hurts: a fall of 5 metres with a threshold of 3 and a
  // multiplier of 10 costs 20 points.
  player_->DamagePlayer((fallen - fallDamageThreshold) * fallDamageMultiplier, {}, false);
}

void PlayerWalker::updateBreath(float dt) {
  headUnder_ = waterSurface_ && eyeHeight() < *waterSurface_;
  if (!headUnder_) {
    drowning = false;
    // The rate scales with the capacity: a 20 second breath regains about 6.7 seconds per second
    // and is full after 3.
    breathLeft =
        std::min(holdBreathDuration, breathLeft + dt * holdBreathDuration / kBreathRefillSeconds);
    return;
  }
  breathLeft = std::max(0.0f, std::min(breathLeft, holdBreathDuration) - dt);
  if (breathLeft > 0) return;
  // Set before the damage, because the player's death step reads it to choose the drowning sound.
  drowning = true;
  if (FirstPersonPlayer* player = player_.get())
    player->DamagePlayer(drowningDamage * dt, {}, false);
}

}  // namespace kit
