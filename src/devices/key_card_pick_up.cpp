/*
 * Records the pickup in a static flag, which belongs to no single card object, then swaps the
 * model for the notice; an unset model or notice is skipped.
 */
#include "devices/key_card_pick_up.h"

#include "state/static_variables.h"

ENGINE_REGISTER(KeyCardPickUp)

void KeyCardPickUp::bind(eng::Binder<KeyCardPickUp>& b) {
  b.field("CardModel", &KeyCardPickUp::CardModel).optional();
  b.field("PickedInst", &KeyCardPickUp::PickedInst).optional();
  b.method("PickKeyCard", &KeyCardPickUp::PickKeyCard);
}

void KeyCardPickUp::PickKeyCard() {
  StaticVariables::KeyCardPicked = true;
  if (eng::GameObject* model = CardModel.get()) model->setActive(false);
  if (eng::GameObject* notice = PickedInst.get()) notice->setActive(true);
}
