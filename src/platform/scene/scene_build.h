#pragma once
// Building the objects of a valid description into the world. Everything is created under one
// World::Construction: objects first (with their active flags), then components (with their
// enabled flags), then every field, so that creation callbacks run once the whole hierarchy
// exists and is configured, in execution order.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/scene_desc.h"

namespace eng {
class World;
class GameObject;
}  // namespace eng

namespace eng::scene {

// The objects become scene roots; roots flagged keepAcrossLoads are kept across loads.
void buildScene(World& world, const SceneDesc& desc);
// A template instance under `parent` (nullptr: a scene root), its root at a world position and
// rotation. Returns the root.
GameObject* buildInstance(World& world, const SceneDesc& desc, GameObject* parent,
                          const glm::vec3& position, const glm::quat& rotation);

}  // namespace eng::scene
