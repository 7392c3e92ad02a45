/*
 * Replaces the fixture's world with one running the Devices scene from the source tree.
 */
#include "devices_scene.h"

#include "platform/runtime/log.h"
#include "platform/scene/scene_files.h"

namespace devices_test {

bool DevicesSceneTest::loadDevices() {
  // Destroys the old world before the new one is built.
  world.reset();
  world = std::make_unique<eng::World>(1);
  eng::SceneFiles::of(*world).setDirectory(FPS_SOURCE_SCENES);
  std::string error;
  if (!world->scenes().load("Devices", &error)) {
    ADD_FAILURE() << error;
    return false;
  }
  steps(1);
  eng::Log::drain();
  return true;
}

}  // namespace devices_test
