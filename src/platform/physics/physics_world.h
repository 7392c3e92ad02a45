#pragma once
// The physics of one World: a Bullet dynamics world holding the colliders, rigid bodies,
// character bodies and joints enabled on active objects. Components enter and leave it as they
// activate and deactivate, so queries see that at once. Each physics step:
//   1. objects → Bullet: colliders and kinematic bodies whose objects moved, dynamic bodies whose
//      objects were moved by hand (a teleport), changed sizes, flags and body settings;
//   2. joints whose bodies are both present take hold;
//   3. one Bullet step of dt;
//   4. Bullet → objects for dynamic bodies that moved, parents before children;
//   5. trigger and contact events (see contact_tracker.h).
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/physics/world_pose.h"
#include "platform/runtime/world.h"

class btCollisionObject;
class btConvexShape;

namespace eng {

class CandidateQueries;
class Collider;
class ContactTracker;
class GameObject;
class Joint;
class PairFilter;
class Rigidbody;

class PhysicsWorld : public WorldService {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;

  void physicsStep(float dt) override;

  static constexpr float kGravity = 9.81f;  // metres per second squared, along -Y

  // The queries of eng::Physics (physics.h), on this world. Each query first brings colliders
  // enabled since the last query or step up to date, so fields set right after addComponent
  // (size, centre, trigger flag, the object's pose) count at once.
  bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
               RaycastHit& hit, uint32_t layerMask, QueryTriggers triggers);
  std::vector<RaycastHit> raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                     float maxDistance, uint32_t layerMask, QueryTriggers triggers);
  bool sphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                  float maxDistance, RaycastHit& hit, uint32_t layerMask, QueryTriggers triggers);
  std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                       QueryTriggers triggers);
  bool queryBounds(const Collider& collider, glm::vec3& low, glm::vec3& high);
  void ignoreCollision(Collider& a, Collider& b, bool ignore);
  // Whether a pair of Bullet objects holds a pair of colliders told to ignore each other.
  bool ignored(const btCollisionObject* a, const btCollisionObject* b) const;

  // For a collider moving itself (the character body): the solid colliders on `layerMask` it
  // may meet in a move that keeps within `reach` (along each axis) of `shape` at `center` (nothing
  // on its own object, nothing it ignores). They are fetched from the broadphase once; the move's
  // sweeps, rays and overlap tests then look at these alone.
  struct MoveCandidates {
    std::vector<btCollisionObject*> objects;
  };
  void gatherMoveCandidates(const Collider& mover, const btConvexShape& shape,
                            const glm::vec3& center, const glm::vec3& reach, uint32_t layerMask,
                            MoveCandidates& out);
  // What a sweep of `shape` (no rotation) from `from` to `to` meets first among the candidates.
  // A hit that the shape moves away from is not one.
  struct SweepHit {
    float fraction;  // of the way from `from` to `to`
    glm::vec3 point;
    glm::vec3 normal;  // facing the mover
  };
  std::optional<SweepHit> sweep(const MoveCandidates& candidates, const btConvexShape& shape,
                                const glm::vec3& from, const glm::vec3& to) const;
  // The same for a ray.
  std::optional<SweepHit> ray(const MoveCandidates& candidates, const glm::vec3& from,
                              const glm::vec3& to) const;
  // The deepest overlap of `mover` (where its Bullet object is now) with a candidate: the
  // direction that pushes it out, and how far.
  struct Penetration {
    glm::vec3 normal;
    float depth;
  };
  std::optional<Penetration> deepestPenetration(const MoveCandidates& candidates,
                                                const Collider& mover);
  // The solid Bullet objects on `layerMask` whose broadphase volumes meet the box from `low` to
  // `high`: the candidates for CandidateQueries (candidate_queries.h) in that box.
  void gatherQueryCandidates(const glm::vec3& low, const glm::vec3& high, uint32_t layerMask,
                             std::vector<btCollisionObject*>& out);
  // Rebuilds `c`'s shape if its size fields changed, then moves its Bullet object to where its
  // object is now (queries see it at once).
  void syncCollider(Collider& c);

 private:
  friend class CandidateQueries;
  friend class Collider;
  friend class Rigidbody;
  friend class Joint;

  // Registration, from the components' activation hooks and destructors. `objectAlive` is false
  // when the component is being freed along with its object: nothing may read the object then.
  void addCollider(Collider& c);
  void removeCollider(Collider& c, bool objectAlive);
  void addRigidbody(Rigidbody& rb);
  void removeRigidbody(Rigidbody& rb, bool objectAlive);
  void addJoint(Joint& j);
  void removeJoint(Joint& j);

  // Puts a registered collider into Bullet (into its object's rigid body, or standing alone)
  // and takes it out again.
  void place(Collider& c);
  void unplace(Collider& c);
  bool shapeOutOfDate(const Collider& c, const glm::vec3& scale) const;
  bool objectMoves(const GameObject& o) const;
  Rigidbody* bodyOn(const GameObject& o) const;
  void replaceCollidersOn(const GameObject& o, bool onlyIfMovingChanged);
  void moveStandalone(Collider& c, const WorldPose& pose);
  // A standalone collider whose object changed layer, when the new layer has other rules.
  void reenterOnNewLayer(Collider& c);
  void rebuildBody(Rigidbody& rb);
  void disconnectJointsOf(const Rigidbody& rb);
  void connect(Joint& j);
  void wakeBodiesNear(const btCollisionObject& o);
  void settleNewColliders();

  void syncFromObjects();
  void syncBodies();
  void restStillMovers();
  void connectJoints();
  void writeBackBodies();

  std::unique_ptr<PairFilter> filter_;  // outlives the Bullet world that points at it
  struct Bullet;
  std::unique_ptr<Bullet> bullet_;
  std::unique_ptr<ContactTracker> contacts_;
  std::vector<Collider*> colliders_;  // registered; Collider::registrySlot_ is the index
  std::vector<Rigidbody*> bodies_;    // registered; Rigidbody::bodySlot_ is the index
  std::vector<Joint*> joints_;
  // Pairs told to ignore each other, lower address first. Looked up for every pair the broadphase
  // finds and every candidate of a move, so a hash set: its order is never read.
  struct PairHash {
    size_t operator()(const std::pair<const Collider*, const Collider*>& p) const;
  };
  std::unordered_set<std::pair<const Collider*, const Collider*>, PairHash> ignored_;
  std::vector<Collider*> rebuild_;  // scratch for syncFromObjects
  std::vector<Collider*> fresh_;    // registered since the last query or step
};

}  // namespace eng
