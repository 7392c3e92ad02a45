/*
 * Keeps soldiers in registration order as references that turn empty when their soldier is
 * destroyed. Unregister and live() sweep the empty ones out, so a caller can dereference what
 * live() hands back.
 */
#include "platform/kit/enemies/enemy_registry.h"

#include <algorithm>

#include "platform/kit/enemies/enemy_ai.h"

namespace kit {

void EnemyRegistry::Register(EnemyAI& ai) {
  if (!contains(ai)) live_.emplace_back(&ai);
}

void EnemyRegistry::Unregister(const EnemyAI& ai) {
  std::erase_if(live_, [&](const eng::Ref<EnemyAI>& r) { return r.get() == &ai || !r; });
}

bool EnemyRegistry::contains(const EnemyAI& ai) const {
  return std::any_of(live_.begin(), live_.end(),
                     [&](const eng::Ref<EnemyAI>& r) { return r.get() == &ai; });
}

// Returns the member list itself, so registering or unregistering while looping over it
// invalidates the loop's iterators.
const std::vector<eng::Ref<EnemyAI>>& EnemyRegistry::live() {
  std::erase_if(live_, [](const eng::Ref<EnemyAI>& r) { return !r; });
  return live_;
}

}  // namespace kit
