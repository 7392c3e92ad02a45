// The registry through which a bot or the game finds the drones still in the fight.
#include <gtest/gtest.h>

#include "kit_test_support.h"
#include "platform/drones/drone_ai.h"
#include "platform/drones/drone_health_base.h"
#include "platform/drones/drone_registry.h"

namespace {

struct DroneRegistryTest : kit_test::KitTest {
  drones::DroneAI* drone(const char* name) {
    // The hold lives until the function returns, so both components are added and debrisLifetime
    // is set while it is in place.
    eng::World::Construction hold(world);
    eng::GameObject* o = world.createObject(name);
    o->addComponent<drones::DroneHealthBase>()->debrisLifetime = 0;
    return o->addComponent<drones::DroneAI>();
  }
  std::vector<drones::DroneAI*> living() { return world.service<drones::DroneRegistry>().living(); }
};

TEST_F(DroneRegistryTest, HoldsTheDronesNeitherDeadNorDestroyed) {
  drones::DroneAI* first = drone("First");
  drones::DroneAI* second = drone("Second");
  drones::DroneAI* third = drone("Third");
  EXPECT_EQ(living(), (std::vector<drones::DroneAI*>{first, second, third}));

  // first goes by damage and third by destruction. living() is read again only after run(0.1f), so
  // the check says nothing about the list between these calls and that run.
  first->getComponent<drones::DroneHealthBase>()->ApplyDamage(1000);
  world.destroy(&third->gameObject());
  run(0.1f);
  EXPECT_EQ(living(), (std::vector<drones::DroneAI*>{second}));
}

}  // namespace
