#pragma once
// The trigger of a gift box: when the player walks in, the pickup sound plays, a medical kit heals
// him (with its notice), a key card is kept for the mission's key-card doors (with its notice),
// and the gift is gone. Grenade and ammunition gifts give nothing more.
#include "platform/physics/collision_listener.h"
#include "platform/runtime/component.h"

namespace kit {
class FirstPersonPlayer;
}
class GiftPickUpActivator;

class PickUpGift : public eng::Component, public eng::CollisionListener {
  ENGINE_CLASS(PickUpGift, eng::Component)

  eng::Ref<GiftPickUpActivator> _GiftPickUpActivator;  // the gift's own when empty
  eng::Ref<kit::FirstPersonPlayer> PlayerComponent;    // who walked in

  static void bind(eng::Binder<PickUpGift>& b);

 protected:
  void onTriggerEnter(eng::Collider& other) override;
};
