/*
 * Runs the collector of each registered kind over one process-wide table, then drops null,
 * inactive and repeated objects while keeping the order in which they were found.
 */
#include "platform/kit/enemies/living_enemies.h"

#include <algorithm>

#include "platform/kit/enemies/enemy_ai.h"
#include "platform/kit/enemies/enemy_registry.h"
#include "platform/runtime/world.h"

namespace kit {

namespace {

void collectSoldiers(eng::World& world, std::vector<eng::GameObject*>& into) {
  for (const eng::Ref<EnemyAI>& ai : world.service<EnemyRegistry>().live())
    into.push_back(&ai->gameObject());
}

// Built on the first call, so addEnemyKind works however early it runs, and the soldiers already
// hold the first place.
std::vector<EnemyKind>& kinds() {
  static std::vector<EnemyKind> registered{{"soldier", collectSoldiers}};
  return registered;
}

}  // namespace

void addEnemyKind(EnemyKind kind) {
  std::vector<EnemyKind>& all = kinds();
  const auto same =
      std::find_if(all.begin(), all.end(), [&](const EnemyKind& k) { return k.name == kind.name; });
  // Replacing in place keeps the kind's position, and with it the order of livingEnemies.
  if (same != all.end())
    *same = std::move(kind);
  else
    all.push_back(std::move(kind));
}

std::vector<eng::GameObject*> livingEnemies(eng::World& world) {
  std::vector<eng::GameObject*> found;
  for (const EnemyKind& kind : kinds()) kind.collect(world, found);
  std::vector<eng::GameObject*> living;
  for (eng::GameObject* object : found)
    if (object && object->activeInHierarchy() &&
        std::find(living.begin(), living.end(), object) == living.end())
      living.push_back(object);
  return living;
}

}  // namespace kit
