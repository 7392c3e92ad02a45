/*
 * Reduces a receiver to its victim, so a soldier's zones share one entry.
 */
#include "core/blast_victims.h"

#include "core/damage_receiver.h"

bool BlastVictims::first(const DamageReceiver& receiver) {
  const eng::GameObject* victim = receiver.victim();
  return victim && first(*victim);
}
