#pragma once
// Brings soldiers into play: every spawnInterval seconds, while fewer than maxAlive of its soldiers
// are alive and (with a totalCount above 0) fewer than totalCount have been spawned, it places the
// next of its soldier templates at the next spawn point, hands it the route and the hunt flag,
// and starts its SpawnSequence. The first spawn comes in its first frame. A dead soldier leaves
// its list through UnregisterSpawned (a destroyed one leaves by itself).
#include <vector>

#include "platform/runtime/component.h"

namespace kit {

class EnemyAI;
class WaypointRoute;

class KitEnemySpawner : public eng::Component {
  ENGINE_CLASS(KitEnemySpawner, eng::Component)

  std::vector<eng::TemplateRef> soldierTemplates;      // used in turn; each root carries an EnemyAI
  std::vector<eng::Ref<eng::GameObject>> spawnPoints;  // used in turn, facing their forward axis
  int maxAlive = 3;
  int totalCount = 0;             // 0: no limit
  float spawnInterval = 5;        // seconds
  eng::Ref<WaypointRoute> route;  // given to each soldier; optional
  int firstWaypoint = 0;
  bool huntPlayer = false;  // its soldiers hunt the player from the start

  int spawnedCount = 0;                  // spawned so far
  std::vector<eng::Ref<EnemyAI>> alive;  // its soldiers in play

  // Places one soldier now; empty (logged) when there is no template or spawn point, or the
  // template has no EnemyAI.
  eng::Ref<EnemyAI> Spawn();
  void UnregisterSpawned(eng::Ref<EnemyAI> ai);
  int aliveCount();

  static void bind(eng::Binder<KitEnemySpawner>& b);

 protected:
  void onFrame() override;

 private:
  double nextSpawn_ = 0;  // game time
};

}  // namespace kit
