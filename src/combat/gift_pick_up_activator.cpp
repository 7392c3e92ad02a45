/*
 * Turns the gift type into a visible model. The base class calls showModel on its first frame, so
 * giftType has to be right by then; the switch copies one of the four references into currentGift,
 * and only that object is activated.
 */
#include "combat/gift_pick_up_activator.h"

ENGINE_REGISTER(GiftPickUpActivator)

void GiftPickUpActivator::bind(eng::Binder<GiftPickUpActivator>& b) {
  b.field("giftType", &GiftPickUpActivator::giftType);
  b.field("KeyCard", &GiftPickUpActivator::KeyCard).optional();
  b.field("MedicalKit", &GiftPickUpActivator::MedicalKit).optional();
  b.field("Grenades", &GiftPickUpActivator::Grenades).optional();
  b.field("Ammo", &GiftPickUpActivator::Ammo).optional();
  b.field("currentGift", &GiftPickUpActivator::currentGift).optional();
}

void GiftPickUpActivator::showModel() {
  switch (giftType) {
    case GiftType::KeyCard:
      currentGift = KeyCard;
      break;
    case GiftType::MedicalKit:
      currentGift = MedicalKit;
      break;
    case GiftType::Grenades:
      currentGift = Grenades;
      break;
    case GiftType::Ammo:
      currentGift = Ammo;
      break;
  }
  // A model reference left empty shows nothing, and the pickup still grows.
  if (eng::GameObject* model = currentGift.get()) model->setActive(true);
}
