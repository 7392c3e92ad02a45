#pragma once
// Rays and sphere overlap tests against a list of Bullet objects gathered once
// (PhysicsWorld::gatherQueryCandidates), for work that asks many queries in one region while
// nothing moves: baking the navigation grid. The world's own queries share one broadphase stack
// and one dispatcher's pools; these only read the objects and have a dispatcher of their own, so
// threads each holding a CandidateQueries may query at once while the world stands still.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

class btCollisionObject;

namespace eng {

class Collider;
class PhysicsWorld;

class CandidateQueries {
 public:
  // Dispatches pair tests as `physics` does.
  explicit CandidateQueries(const PhysicsWorld& physics);
  ~CandidateQueries();
  CandidateQueries(const CandidateQueries&) = delete;
  CandidateQueries& operator=(const CandidateQueries&) = delete;

  struct RayHit {
    Collider* collider;  // null: a hit PhysicsWorld::raycast would drop and report nothing for
    glm::vec3 point;
    glm::vec3 normal;
  };
  // The hits of PhysicsWorld::raycast's ray (the same ray, point and normal to the bit) nearest
  // its origin, among the candidates that ray would test: none, one, or several candidates' at
  // exactly the same distance. raycast reports one of those, the first in its broadphase's order.
  void nearestRayHits(const std::vector<btCollisionObject*>& candidates, const glm::vec3& origin,
                      const glm::vec3& direction, float maxDistance, std::vector<RayHit>& out);
  // The collider a candidate stands for (none for a rigid body of several).
  static Collider* colliderOf(const btCollisionObject* candidate);
  // Some candidate touches the sphere, as PhysicsWorld::overlapSphere finds it.
  bool overlapsSphere(const std::vector<btCollisionObject*>& candidates, const glm::vec3& center,
                      float radius);

 private:
  struct Bullet;
  std::unique_ptr<Bullet> bullet_;
  std::vector<std::pair<float, btCollisionObject*>> order_;  // scratch: candidates by entry
};

}  // namespace eng
