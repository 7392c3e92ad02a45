/*
 * Completes the pickup within one trigger event: it filters by the Player tag, finds the gift and
 * the player component, applies the effect of giftType and destroys the gift's object.
 */
#include "combat/pick_up_gift.h"

#include "combat/gift_pick_up_activator.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/physics/collider.h"
#include "state/static_variables.h"

ENGINE_REGISTER(PickUpGift)

void PickUpGift::bind(eng::Binder<PickUpGift>& b) {
  b.field("_GiftPickUpActivator", &PickUpGift::_GiftPickUpActivator).optional();
  b.field("PlayerComponent", &PickUpGift::PlayerComponent).optional();
}

void PickUpGift::onTriggerEnter(eng::Collider& other) {
  eng::GameObject& entered = other.gameObject();
  if (entered.tag() != "Player") return;
  GiftPickUpActivator* gift = _GiftPickUpActivator
                                  ? _GiftPickUpActivator.get()
                                  : gameObject().getComponentInParent<GiftPickUpActivator>();
  // The tag may sit on a child that carries only a collider, so the player component is searched
  // for up the hierarchy.
  kit::FirstPersonPlayer* player = entered.getComponentInParent<kit::FirstPersonPlayer>();
  // Several player colliders can enter before the destruction takes effect; the pending check lets
  // only the first of them give the gift.
  if (!gift || !player || gift->gameObject().destroyPending()) return;
  PlayerComponent = player;
  player->PlayPickupSound();
  switch (gift->giftType) {
    case GiftType::MedicalKit:
      if (player->healthPackNotice) player->healthPackNotice->setActive(true);
      player->HealBy(player->pickupHealAmount, false);
      break;
    case GiftType::KeyCard:
      StaticVariables::KeyCardPicked = true;
      if (player->keyCardNotice) player->keyCardNotice->setActive(true);
      break;
    case GiftType::Grenades:
    case GiftType::Ammo:
      break;
  }
  world().destroy(&gift->gameObject());
}
