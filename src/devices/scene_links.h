#pragma once
// What many devices cache on their first frame: the running scene's registry and the kit's
// player on its Player object. Either is empty in a scene without them.
#include "platform/runtime/handle.h"

namespace kit {
class FirstPersonPlayer;
}

class ReferenceManager;

struct SceneLinks {
  eng::Ref<ReferenceManager> registry;
  eng::Ref<kit::FirstPersonPlayer> player;
};

SceneLinks sceneLinks();
