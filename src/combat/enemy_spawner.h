#pragma once
// Brings career soldiers into play: one at a random spawn point on its first frame, then another
// whenever spawnDelay has passed since the last spawn, fewer than maxActiveNpcs of its soldiers
// are alive and (unless unlimitedSpawning) fewer than NpcsToSpawn have come. Each soldier comes
// facing the spawner's way, runs at the player (huntPlayer) or to the route's point firstWaypoint,
// and leaves Npcs when it dies (CharacterDamage calls UnregisterSpawnedNPC). Its first frame sets
// the career quota: NpcsToSpawn and StaticVariables.TotalEnemies become LevelID + 5.
#include <vector>

#include "platform/runtime/component.h"

namespace kit {
class EnemyAI;
class WaypointRoute;
}  // namespace kit

class EnemySpawner : public eng::Component {
  ENGINE_CLASS(EnemySpawner, eng::Component)

  eng::TemplateRef NPCTemplate;  // its root carries an EnemyAI; nothing spawns while empty
  std::vector<eng::Ref<eng::GameObject>> EnemySpawnPositions;
  eng::Ref<eng::GameObject> CurrentSpawnPos;  // the point of the last spawn
  int randSpawnPosIndex = 0;
  float spawnDelay = 30;                       // seconds between two spawns, at least
  float spawnTime = -1024;                     // game time of the last spawn
  eng::Ref<eng::GameObject> NPCInstance;       // the soldier spawned last
  std::vector<eng::Ref<kit::EnemyAI>> Npcs;    // its soldiers alive
  eng::Ref<kit::WaypointRoute> waypointGroup;  // handed to each soldier
  int firstWaypoint = 1;
  bool unlimitedSpawning = true;
  bool huntPlayer = false;
  int maxActiveNpcs = 3;
  int NpcsToSpawn = 5;  // the total when spawning is limited
  int spawnedNpcAmt = 0;
  bool pauseSpawning = false;

  void RandomizeSpawnPosition();
  void Spawn(const eng::TemplateRef& NpcTemplate);
  void UnregisterSpawnedNPC(eng::Ref<kit::EnemyAI> ai);

  static void bind(eng::Binder<EnemySpawner>& b);

 protected:
  void onFirstFrame() override;
  void onFrame() override;

 private:
  bool spawnDue() const;
  // Logs, the first time only, why nothing can spawn; false then.
  bool canSpawn(const eng::TemplateRef& npcTemplate);
  void sendOff(kit::EnemyAI& ai);

  bool reported_ = false;  // the reason nothing spawns has been logged
};
