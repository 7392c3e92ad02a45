#pragma once
// A thrown grenade: on creation it caches the Explosive on its object and lights its fuse.
#include "platform/kit/weapons/explosive.h"
#include "platform/runtime/component.h"

namespace kit {

class Grenade : public eng::Component {
  ENGINE_CLASS(Grenade, eng::Component)

  Explosive* explosive() const { return explosive_.get(); }

 protected:
  void onCreate() override;

 private:
  eng::Ref<Explosive> explosive_;
};

}  // namespace kit
