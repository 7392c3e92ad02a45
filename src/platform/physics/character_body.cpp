#include "platform/physics/character_body.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet_math.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/runtime/log.h"

namespace eng {

void CharacterBody::bind(Binder<CharacterBody>& b) {
  b.field("radius", &CharacterBody::radius);
  b.field("height", &CharacterBody::height);
  b.field("stepOffset", &CharacterBody::stepOffset);
  b.field("slopeLimit", &CharacterBody::slopeLimit);
  b.field("skinWidth", &CharacterBody::skinWidth);
  b.method("Move", &CharacterBody::Move);
  b.method("isGrounded", &CharacterBody::isGrounded);
  b.method("velocity", &CharacterBody::velocity);
}

CharacterBody::CharacterBody() : Collider(Role::Character) {}

std::unique_ptr<btCollisionShape> CharacterBody::makeShape(const glm::vec3& scale) {
  return makeCapsuleShape(radius, std::max(height, 2 * radius), scale);
}

namespace {

constexpr glm::vec3 kUp(0, 1, 0);
constexpr int kSlideIterations = 4;
constexpr int kRecoveryIterations = 4;
constexpr float kMinMove = 1e-5f;
// A steep contact under the capsule may be the edge of walkable ground: a short ray just past
// the contact, from this high above it, tells.
constexpr float kLedgeProbeOut = 0.02f;
constexpr float kLedgeProbeRise = 0.05f;
// How far pushes out of overlaps may take the capsule before the move fetches its surroundings
// again.
constexpr float kRecoveryReach = 0.1f;

// One Move's passes over the capsule's centre: up (to step over things), across (sliding along
// what it meets), down (back onto the ground).
class CapsuleMover {
 public:
  CapsuleMover(PhysicsWorld& physics, const CharacterBody& body, btCollisionObject& object,
               float skin, float slopeLimitDegrees)
      : physics_(physics),
        body_(body),
        object_(object),
        shape_(static_cast<const btCapsuleShape&>(*object.getCollisionShape())),
        bottom_(shape_.getHalfHeight() + shape_.getRadius()),
        skin_(skin),
        walkableCos_(std::cos(glm::radians(std::clamp(slopeLimitDegrees, 0.0f, 90.0f)))) {}

  struct Result {
    glm::vec3 position;
    bool grounded = false;
    bool steppedOntoSteep = false;  // the step up ended on a slope too steep to stand on
  };

  // Fetches what a move from `center` reaching `reach` further (along each axis) can meet, with
  // room for a push out of an overlap first.
  void gather(const glm::vec3& center, const glm::vec3& reach) {
    gatheredAt_ = center;
    reach_ = reach;
    physics_.gatherMoveCandidates(body_, shape_, center, reach + glm::vec3(kRecoveryReach),
                                  body_.collisionMask, candidates_);
  }

  // Pushes the capsule out of what it overlaps (it was moved into it, or something moved in),
  // fetching its surroundings again when pushed beyond the room left for that.
  void recover(glm::vec3& p) {
    for (int i = 0; i < kRecoveryIterations; ++i) {
      object_.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(p)));
      auto overlap = physics_.deepestPenetration(candidates_, body_);
      if (!overlap || overlap->depth < kMinMove) break;
      p += overlap->normal * (overlap->depth + kMinMove);
      if (glm::length(p - gatheredAt_) > kRecoveryReach) gather(p, reach_);
    }
  }

  Result passes(const glm::vec3& start, const glm::vec3& across, float rise, float fall, float step,
                float snap) const {
    Result r{start};
    glm::vec3& p = r.position;
    // A ledge to stand on is no higher than a step above where the feet started.
    const float highestLedge = start.y - bottom_ + step + 2 * skin_;
    const float climbed = moveAlong(p, kUp, rise + step);
    slide(p, across, true);
    const float stepBack = std::max(0.0f, climbed - rise);
    const float down = stepBack + fall;
    const float reach = down + snap + 2 * skin_;
    auto hit = physics_.sweep(candidates_, shape_, p, p - kUp * reach);
    if (!hit) {
      p -= kUp * down;
      return r;
    }
    const float travel = std::max(0.0f, hit->fraction * reach - skin_);
    if (walkable(hit->normal) || (hit->point.y <= highestLedge && onLedge(p, *hit))) {
      p -= kUp * travel;
      r.grounded = true;
    } else if (travel <= down) {
      r.steppedOntoSteep = step > 0 && travel < stepBack;
      p -= kUp * travel;
      // Too steep to stand on: the rest of the way down slides along it.
      glm::vec3 rest = -kUp * (down - travel);
      slide(p, rest - hit->normal * glm::dot(rest, hit->normal), false);
    } else {
      p -= kUp * down;
    }
    return r;
  }

 private:
  bool walkable(const glm::vec3& normal) const { return glm::dot(normal, kUp) >= walkableCos_; }

  bool onLedge(const glm::vec3& p, const PhysicsWorld::SweepHit& hit) const {
    glm::vec3 out = hit.point - p;
    out.y = 0;
    const float length = glm::length(out);
    if (length < kMinMove) return false;
    const glm::vec3 from = hit.point + out / length * kLedgeProbeOut + kUp * kLedgeProbeRise;
    auto ground = physics_.ray(candidates_, from, from - kUp * (2 * kLedgeProbeRise));
    return ground && walkable(ground->normal);
  }

  // Moves up to `distance` along `direction`, stopping a skin short of what it meets.
  float moveAlong(glm::vec3& p, const glm::vec3& direction, float distance) const {
    if (distance <= kMinMove) return 0;
    auto hit = physics_.sweep(candidates_, shape_, p, p + direction * distance);
    const float travel = hit ? std::max(0.0f, hit->fraction * distance - skin_) : distance;
    p += direction * travel;
    return travel;
  }

  // Moves by `motion`, sliding along what it meets. Across the ground, slopes too steep to walk
  // act as walls, so they are never climbed.
  void slide(glm::vec3& p, glm::vec3 motion, bool steepIsWall) const {
    const glm::vec3 intended = motion;
    for (int i = 0; i < kSlideIterations; ++i) {
      const float length = glm::length(motion);
      if (length < kMinMove) return;
      auto hit = physics_.sweep(candidates_, shape_, p, p + motion);
      if (!hit) {
        p += motion;
        return;
      }
      const glm::vec3 direction = motion / length;
      const float travel = std::max(0.0f, hit->fraction * length - skin_);
      p += direction * travel;
      glm::vec3 normal = hit->normal;
      if (steepIsWall && !walkable(normal)) {
        normal.y = 0;
        if (glm::length(normal) < kMinMove) return;
        normal = glm::normalize(normal);
      }
      const glm::vec3 rest = direction * (length - travel);
      motion = rest - normal * glm::dot(rest, normal);
      if (glm::dot(motion, intended) <= 0) return;  // a corner: it would turn back
    }
  }

  PhysicsWorld& physics_;
  const CharacterBody& body_;
  btCollisionObject& object_;
  const btCapsuleShape& shape_;
  float bottom_;  // from the capsule's centre down to its lowest point
  float skin_;
  float walkableCos_;
  PhysicsWorld::MoveCandidates candidates_;
  glm::vec3 gatheredAt_{0};
  glm::vec3 reach_{0};
};

}  // namespace

glm::vec3 CharacterBody::capsuleCenter() const {
  const WorldPose pose = worldPose(transform());
  return pose.position + pose.rotation * (center * pose.scale);
}

void CharacterBody::moveCapsuleTo(const glm::vec3& capsuleCentre) {
  const WorldPose pose = worldPose(transform());
  transform().setPosition(capsuleCentre - pose.rotation * (center * pose.scale));
}

void CharacterBody::Move(glm::vec3 displacement) {
  PhysicsWorld* physicsWorld = physics();
  if (!physicsWorld) {
    Log::error(
        "CharacterBody.Move refused: the body is not in the physics world; enable it and "
        "activate its object first",
        &gameObject());
    return;
  }
  physicsWorld->syncCollider(*this);  // size changes, and where the object is now
  const float skin = std::max(skinWidth, 0.001f);
  CapsuleMover mover(*physicsWorld, *this, *bulletObject(), skin, slopeLimit);

  const glm::vec3 across(displacement.x, 0, displacement.z);
  const float rise = std::max(displacement.y, 0.0f);
  const float fall = std::max(-displacement.y, 0.0f);
  // Steps are climbed, and ground followed down, only when walking on it.
  const float step = grounded_ && glm::length(across) > kMinMove ? std::max(stepOffset, 0.0f) : 0;
  const float snap = grounded_ && rise == 0 ? std::max(stepOffset, 0.0f) : 0;
  // However the passes combine, the capsule ends no further from where they start than this
  // along each axis: across by the walk and by a slide down a slope too steep to stand on (no
  // longer than the way down), up and down by the climb, the fall and the snap to the ground.
  const float down = rise + step + fall;
  const float vertical = down + snap + 2 * skin + 2 * kLedgeProbeRise;
  const float horizontal = glm::length(across) + down + skin + kLedgeProbeOut;

  const glm::vec3 start = capsuleCenter();
  glm::vec3 p = start;
  mover.gather(start, glm::vec3(horizontal, vertical, horizontal));
  mover.recover(p);
  CapsuleMover::Result result = mover.passes(p, across, rise, fall, step, snap);
  if (result.steppedOntoSteep) result = mover.passes(p, across, rise, fall, 0, snap);

  moveCapsuleTo(result.position);
  physicsWorld->syncCollider(*this);
  grounded_ = result.grounded;

  const Time& time = world().time;
  if (time.frame != displacementFrame_) {
    displacementFrame_ = time.frame;
    frameDisplacement_ = glm::vec3(0.0f);
  }
  frameDisplacement_ += result.position - start;
  velocity_ = time.scaledFrameTime > 0 ? frameDisplacement_ / time.scaledFrameTime : glm::vec3(0);
}

}  // namespace eng

ENGINE_REGISTER(eng::CharacterBody)
