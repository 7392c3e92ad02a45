/*
 * Spawns soldiers one at a time and sends them off. onFrame asks spawnDue, which weighs the pause
 * flag, the living soldiers in Npcs, the total spawned and the time since the last spawn. Spawn
 * then creates the soldier, hands it its orders and updates the counters spawnDue reads. When a
 * soldier dies, UnregisterSpawnedNPC takes it out of Npcs, which frees a place for another.
 */
#include "combat/enemy_spawner.h"

#include <algorithm>

#include "combat/character_damage.h"
#include "core/reference_manager.h"
#include "hud/ui_controller.h"
#include "platform/kit/enemies/enemy_ai.h"
#include "platform/kit/enemies/waypoint_route.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"
#include "platform/runtime/world.h"
#include "state/progress_rules.h"
#include "state/static_variables.h"

ENGINE_REGISTER(EnemySpawner)

using SV = StaticVariables;

void EnemySpawner::bind(eng::Binder<EnemySpawner>& b) {
  b.field("NPCTemplate", &EnemySpawner::NPCTemplate);
  b.field("EnemySpawnPositions", &EnemySpawner::EnemySpawnPositions);
  b.field("CurrentSpawnPos", &EnemySpawner::CurrentSpawnPos).optional();
  b.field("randSpawnPosIndex", &EnemySpawner::randSpawnPosIndex);
  b.field("spawnDelay", &EnemySpawner::spawnDelay);
  b.field("spawnTime", &EnemySpawner::spawnTime);
  b.field("NPCInstance", &EnemySpawner::NPCInstance).optional();
  b.field("Npcs", &EnemySpawner::Npcs);
  b.field("waypointGroup", &EnemySpawner::waypointGroup).optional();
  b.field("firstWaypoint", &EnemySpawner::firstWaypoint);
  b.field("unlimitedSpawning", &EnemySpawner::unlimitedSpawning);
  b.field("huntPlayer", &EnemySpawner::huntPlayer);
  b.field("maxActiveNpcs", &EnemySpawner::maxActiveNpcs);
  b.field("NpcsToSpawn", &EnemySpawner::NpcsToSpawn);
  b.field("spawnedNpcAmt", &EnemySpawner::spawnedNpcAmt);
  b.field("pauseSpawning", &EnemySpawner::pauseSpawning);
  b.method("RandomizeSpawnPosition", &EnemySpawner::RandomizeSpawnPosition);
  b.method("Spawn", &EnemySpawner::Spawn);
  b.method("UnregisterSpawnedNPC", &EnemySpawner::UnregisterSpawnedNPC);
}

void EnemySpawner::onFirstFrame() {
  // With spawnDelay 30 the test in spawnDue becomes gameTime > -994, which holds even at time 0.
  spawnTime = -1024;  // the first spawn is due at once
  // This replaces whatever NpcsToSpawn the scene has set.
  NpcsToSpawn = careerQuota(SV::LevelID);
  SV::TotalEnemies = NpcsToSpawn;
  if (const ReferenceManager* registry = ReferenceManager::Instance.get())
    if (auto* hud = dynamic_cast<UIController*>(registry->uiController.get()))
      hud->UpdateEnemiesKillCounter();
}

void EnemySpawner::onFrame() {
  if (spawnDue()) Spawn(NPCTemplate);
}

// With maxActiveNpcs 3 and three soldiers alive nothing comes, however long ago the last spawn
// was. If the delay has run out by the time one is unregistered, the next soldier comes on the
// next check.
bool EnemySpawner::spawnDue() const {
  return !pauseSpawning && static_cast<int>(Npcs.size()) < maxActiveNpcs &&
         (unlimitedSpawning || spawnedNpcAmt < NpcsToSpawn) &&
         world().time.gameTime > static_cast<double>(spawnTime) + spawnDelay;
}

bool EnemySpawner::canSpawn(const eng::TemplateRef& npcTemplate) {
  const char* missing = npcTemplate.empty()           ? "no NPCTemplate"
                        : EnemySpawnPositions.empty() ? "no EnemySpawnPositions"
                                                      : nullptr;
  if (!missing) return true;
  // A refused spawn does not touch spawnTime, so onFrame tries again on the next frame; without
  // this flag the same error would be logged each time.
  if (!reported_)
    eng::Log::error(std::string("EnemySpawner has ") + missing +
                        ", so it spawns no soldier; give it a soldier template and at least one "
                        "spawn point",
                    &gameObject());
  reported_ = true;
  return false;
}

// Draws are independent, so the same point can come up twice in a row.
void EnemySpawner::RandomizeSpawnPosition() {
  if (EnemySpawnPositions.empty()) return;
  randSpawnPosIndex = world().randomRange(0, static_cast<int>(EnemySpawnPositions.size()));
  CurrentSpawnPos = EnemySpawnPositions[static_cast<size_t>(randSpawnPosIndex)];
}

// The early returns leave spawnTime and spawnedNpcAmt alone, so a failed attempt uses up neither
// the delay nor the quota.
void EnemySpawner::Spawn(const eng::TemplateRef& NpcTemplate) {
  if (!canSpawn(NpcTemplate)) return;
  RandomizeSpawnPosition();
  const eng::GameObject* point = CurrentSpawnPos.get();
  // If the drawn entry no longer has an object, the soldier appears at the spawner itself.
  const glm::vec3 at = point ? point->transform().position() : transform().position();
  NPCInstance = world().scenes().instantiate(NpcTemplate, nullptr, at, transform().rotation());
  eng::GameObject* soldier = NPCInstance.get();
  if (!soldier) return;  // the reason is logged
  auto* ai = soldier->getComponent<kit::EnemyAI>();
  if (!ai) {
    eng::Log::error("EnemySpawner: template '" + NpcTemplate.name +
                        "' has no EnemyAI on its root; use a soldier template",
                    &gameObject());
    // The object is already in the scene, so it is destroyed here, or it would stay behind without
    // an AI.
    world().destroy(soldier);
    return;
  }
  Npcs.emplace_back(ai);
  // Through this link the soldier's death reaches UnregisterSpawnedNPC. Without it the dead
  // soldier would stay in Npcs and go on filling one of the maxActiveNpcs places.
  if (auto* damage = soldier->getComponent<CharacterDamage>()) damage->enemySpawner = this;
  // The OR keeps a hunting template hunting even when the spawner's own flag is off.
  ai->huntPlayer = ai->huntPlayer || huntPlayer;
  ai->spawned = true;
  ai->route = waypointGroup;
  ai->walkOnPatrol = false;
  ai->standWatch = false;
  ai->firstWaypoint = firstWaypoint;
  // Started after the fields above are set, so the sequence sees this spawner's orders and not the
  // template's values.
  ai->startSequence(ai->SpawnSequence());
  spawnTime = static_cast<float>(world().time.gameTime);
  sendOff(*ai);
  ++spawnedNpcAmt;
}

// At the player when hunting, else to the route's first waypoint.
void EnemySpawner::sendOff(kit::EnemyAI& ai) {
  if (huntPlayer) {
    if (const eng::GameObject* player = ai.player.get())
      ai.MoveTo(player->transform().position(), true);
    return;
  }
  const kit::WaypointRoute* route = waypointGroup.get();
  // The index counts from 0, so the default 1 means the second waypoint. On a route with a single
  // waypoint 1 >= 1 holds, and the soldier gets no move order from here.
  if (!route || firstWaypoint < 0 || firstWaypoint >= static_cast<int>(route->waypoints.size()))
    return;
  if (const eng::GameObject* waypoint = route->waypoints[static_cast<size_t>(firstWaypoint)].get())
    ai.MoveTo(waypoint->transform().position(), true);
}

// A soldier not in the list is ignored, so a repeated call does no harm. spawnedNpcAmt is not
// lowered, because the quota counts soldiers that have come, not those alive.
void EnemySpawner::UnregisterSpawnedNPC(eng::Ref<kit::EnemyAI> ai) {
  auto it = std::find(Npcs.begin(), Npcs.end(), ai);
  if (it != Npcs.end()) Npcs.erase(it);
}
