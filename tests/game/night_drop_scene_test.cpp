// The night drop's variant of the gameplay scene holds the same parts as the shipped one; only its
// registry is its own, because it names the first mission's script. Every other reference of the
// two registries must agree, or a mission added to one scene would be missing from the other.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/reference_manager.h"
#include "gameplay_scene.h"
#include "platform/runtime/value_text.h"
#include "platform/runtime/world.h"
#include "platform/scene/scene_files.h"

namespace game_test {
namespace {

struct LoadedScene {
  eng::World world;
  ReferenceManager* registry = nullptr;

  explicit LoadedScene(const std::string& name) {
    eng::SceneFiles::of(world).setDirectory(FPS_SOURCE_SCENES);
    std::string error;
    EXPECT_TRUE(world.scenes().load(name, &error)) << name << ": " << error;
    registry = world.findObjectOfType<ReferenceManager>();
  }

  std::string field(const eng::FieldInfo& f) const {
    const eng::Component* self = registry;  // reflected fields take their Component
    return f.get ? eng::formatValue(f.get(self), &f.type) : "";
  }
};

// The fixture keeps the preference store and the run state the scenes' creation touches.
class NightDropScene : public GameplaySceneTest {};

TEST_F(NightDropScene, ItsRegistryIsTheShippedOneButForTheFirstMission) {
  const LoadedScene shipped("Gameplay");
  const LoadedScene nightDrop("GameplayNightDrop");
  ASSERT_TRUE(shipped.registry && nightDrop.registry);
  for (const eng::ClassInfo* type = &ReferenceManager::staticClass(); type; type = type->base)
    for (const eng::FieldInfo& f : type->fields) {
      if (f.name == "Level01" || f.name == "Level02") continue;
      EXPECT_EQ(nightDrop.field(f), shipped.field(f))
          << "ReferenceManager." << f.name << " differs: give GameplayNightDrop.json's registry "
          << "what Gameplay.json's has";
    }
  EXPECT_EQ(shipped.field(*ReferenceManager::staticClass().findField("Level02")),
            "/Levels/StoryLevel01");
  EXPECT_EQ(nightDrop.field(*ReferenceManager::staticClass().findField("Level01")),
            "/Levels/StoryLevel01");
}

}  // namespace
}  // namespace game_test
