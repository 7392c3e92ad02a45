#pragma once
// A drone's side of the game's damage: on the drone's collider, it turns what the game's hooks
// report (the player's shots and melee blows, blasts, soldiers' fire) into the drone package's
// damage record and sends it to the drone's health.
#include "core/damage_receiver.h"

class DroneDamageReceiver : public DamageReceiver {
  ENGINE_CLASS(DroneDamageReceiver, DamageReceiver)

  void receiveDamage(const DamageReport& report) override;
};
