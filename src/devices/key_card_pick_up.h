#pragma once
// A key card lying in the world, taken by an interaction event (PickKeyCard): the mission's
// key-card doors open from then on, and the card's model goes.
#include "platform/runtime/component.h"

class KeyCardPickUp : public eng::Component {
  ENGINE_CLASS(KeyCardPickUp, eng::Component)

  eng::Ref<eng::GameObject> CardModel;   // hidden once taken
  eng::Ref<eng::GameObject> PickedInst;  // the notice shown once taken

  void PickKeyCard();

  static void bind(eng::Binder<KeyCardPickUp>& b);
};
