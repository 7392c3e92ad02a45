#pragma once
// A gift box lying in a mission or dropped by a soldier: it shows the model of its gift type and
// grows in (GrowInPickup). PickUpGift gives the gift.
#include "combat/gift_type.h"
#include "combat/grow_in_pickup.h"

class GiftPickUpActivator : public GrowInPickup {
  ENGINE_CLASS(GiftPickUpActivator, GrowInPickup)

  GiftType giftType = GiftType::KeyCard;  // a dropped gift's is set before its first frame
  // The four models, inactive children.
  eng::Ref<eng::GameObject> KeyCard;
  eng::Ref<eng::GameObject> MedicalKit;
  eng::Ref<eng::GameObject> Grenades;
  eng::Ref<eng::GameObject> Ammo;
  eng::Ref<eng::GameObject> currentGift;  // first frame: the model shown

  static void bind(eng::Binder<GiftPickUpActivator>& b);

 protected:
  void showModel() override;
};
