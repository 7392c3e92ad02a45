#pragma once
// Tests on the real Devices scene, with the gameplay scene's fixture (a preference store of the
// test's own, the process-wide state put back after).
#include "../game/gameplay_scene.h"

namespace devices_test {

class DevicesSceneTest : public game_test::GameplaySceneTest {
 protected:
  // A new world with the Devices scene loaded and its first frame run; false, with a test
  // failure, when it does not load.
  bool loadDevices();
};

}  // namespace devices_test
