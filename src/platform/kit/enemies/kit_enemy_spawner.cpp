/*
 * Each frame tests the clock, the head count and the total, then calls Spawn, which creates a
 * soldier, sets up its EnemyAI and lists it in alive. spawnedCount serves both as the tally held
 * against totalCount and as the index that picks template and spawn point. Spawn itself checks
 * none of the limits, so a direct call can go past maxAlive and totalCount.
 */
#include "platform/kit/enemies/kit_enemy_spawner.h"

#include <algorithm>

#include "platform/kit/enemies/enemy_ai.h"
#include "platform/kit/enemies/waypoint_route.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"

ENGINE_REGISTER(kit::KitEnemySpawner)

namespace kit {

void KitEnemySpawner::bind(eng::Binder<KitEnemySpawner>& b) {
  b.field("soldierTemplates", &KitEnemySpawner::soldierTemplates);
  b.field("spawnPoints", &KitEnemySpawner::spawnPoints);
  b.field("maxAlive", &KitEnemySpawner::maxAlive);
  b.field("totalCount", &KitEnemySpawner::totalCount);
  b.field("spawnInterval", &KitEnemySpawner::spawnInterval);
  b.field("route", &KitEnemySpawner::route).optional();
  b.field("firstWaypoint", &KitEnemySpawner::firstWaypoint);
  b.field("huntPlayer", &KitEnemySpawner::huntPlayer);
  b.field("spawnedCount", &KitEnemySpawner::spawnedCount);
  b.method("Spawn", &KitEnemySpawner::Spawn);
  b.method("UnregisterSpawned", &KitEnemySpawner::UnregisterSpawned);
  b.method("aliveCount", &KitEnemySpawner::aliveCount);
}

// Destroyed soldiers are dropped before counting; one that is dead but still exists keeps its
// place until UnregisterSpawned.
int KitEnemySpawner::aliveCount() {
  std::erase_if(alive, [](const eng::Ref<EnemyAI>& ai) { return !ai; });
  return static_cast<int>(alive.size());
}

void KitEnemySpawner::onFrame() {
  const double now = world().time.gameTime;
  if (now < nextSpawn_ || aliveCount() >= maxAlive) return;
  if (totalCount > 0 && spawnedCount >= totalCount) return;
  // Set before Spawn, so a failing spawn is tried again after spawnInterval, not every frame. It
  // stays put while the list is full: with an interval of 5 and a last spawn at 10, a place freed
  // at 22 is filled in the next frame.
  nextSpawn_ = now + spawnInterval;
  Spawn();
}

eng::Ref<EnemyAI> KitEnemySpawner::Spawn() {
  if (soldierTemplates.empty() || spawnPoints.empty()) {
    eng::Log::error(
        "KitEnemySpawner cannot spawn: it needs at least one soldier template and one spawn "
        "point; fill soldierTemplates and spawnPoints",
        &gameObject());
    return {};
  }
  // With 2 templates and 3 points, a spawnedCount of 4 takes template 0 and point 1.
  const eng::TemplateRef& templ = soldierTemplates[spawnedCount % soldierTemplates.size()];
  const eng::GameObject* point = spawnPoints[spawnedCount % spawnPoints.size()].get();
  // An empty spawn point falls back to the spawner's own place and rotation.
  const eng::Transform& at = point ? point->transform() : transform();
  eng::GameObject* soldier =
      world().scenes().instantiate(templ, nullptr, at.position(), at.rotation());
  if (!soldier) return {};  // the reason is logged
  auto* ai = soldier->getComponent<EnemyAI>();
  if (!ai) {
    eng::Log::error("KitEnemySpawner: template '" + templ.name +
                        "' has no EnemyAI on its root; use a soldier template",
                    &gameObject());
    world().destroy(soldier);
    return {};
  }
  // Counted only after both failure exits, so a failed spawn leaves the turn where it was.
  ++spawnedCount;
  ai->spawned = true;
  ai->kitSpawner = this;
  // A template that already hunts keeps doing so even when the spawner's flag is off.
  ai->huntPlayer = ai->huntPlayer || huntPlayer;
  if (route) ai->route = route;
  ai->firstWaypoint = firstWaypoint;
  // Started last, so the sequence finds the fields above already set.
  ai->startSequence(ai->SpawnSequence());
  alive.emplace_back(ai);
  return ai;
}

void KitEnemySpawner::UnregisterSpawned(eng::Ref<EnemyAI> ai) {
  auto it = std::find(alive.begin(), alive.end(), ai);
  if (it != alive.end()) alive.erase(it);
}

}  // namespace kit
