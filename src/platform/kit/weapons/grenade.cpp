/*
 * Fetches the object's Explosive and arms it, so the fuse runs from creation.
 */
#include "platform/kit/weapons/grenade.h"

#include "platform/kit/weapons/explosive.h"
#include "platform/runtime/require.h"

ENGINE_REGISTER(kit::Grenade)

namespace kit {

void Grenade::onCreate() {
  Explosive& explosive = eng::require<Explosive>(gameObject());
  explosive_ = &explosive;
  explosive.Arm();
}

}  // namespace kit
