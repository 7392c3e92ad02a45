#pragma once
// The soldiers in play in the current world. Every EnemyAI registers itself when created and
// leaves when destroyed; the game unregisters a soldier when it dies.
#include <vector>

#include "platform/runtime/handle.h"
#include "platform/runtime/world.h"

namespace kit {

class EnemyAI;

class EnemyRegistry : public eng::WorldService {
 public:
  explicit EnemyRegistry(eng::World&) {}

  void Register(EnemyAI& ai);  // once; again does nothing
  void Unregister(const EnemyAI& ai);
  bool contains(const EnemyAI& ai) const;
  // The registered soldiers that still exist, in the order they registered.
  const std::vector<eng::Ref<EnemyAI>>& live();

  void sceneUnloaded() override { live_.clear(); }

 private:
  std::vector<eng::Ref<EnemyAI>> live_;
};

}  // namespace kit
