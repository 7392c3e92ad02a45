#pragma once
// The enemies still in the fight, for whatever has to find one (the console's hunting bot). The
// kit's soldiers come from the EnemyRegistry, which the game leaves when a soldier dies; other
// kinds of enemy (the game's drones, say) join with addEnemyKind when the game starts up. Only
// active objects count, each once, in the order the kinds list them.
#include <functional>
#include <string>
#include <vector>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace kit {

struct EnemyKind {
  std::string name;  // for messages: "soldier", "drone"
  // Appends the root object of each living enemy of this kind in the world.
  std::function<void(eng::World&, std::vector<eng::GameObject*>&)> collect;
};

// Registers a kind for the whole process; a kind of the same name is replaced.
void addEnemyKind(EnemyKind kind);
// The living enemies of every kind, the kit's soldiers first.
std::vector<eng::GameObject*> livingEnemies(eng::World& world);

}  // namespace kit
