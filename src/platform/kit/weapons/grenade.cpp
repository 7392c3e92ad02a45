#include "platform/kit/weapons/grenade.h"

#include "platform/kit/weapons/explosive.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER(kit::Grenade)

namespace kit {

void Grenade::onCreate() {
  explosive_ = getComponent<Explosive>();
  if (!explosive_) {
    eng::Log::error("Grenade: no Explosive on its object, so it cannot go off; add one",
                    &gameObject());
    return;
  }
  explosive_->Arm();
}

}  // namespace kit
