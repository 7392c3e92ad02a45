#include "platform/kit/common/layers.h"

#include "platform/physics/layer_rules.h"

namespace kit::layers {

namespace {

// Pairs that never interact in the simulation, left out of it so a crowd costs no more than
// its members: the dead and loose pickups lie where the soldiers walk.
//   - Pickup triggers are for the player: soldiers, their hit zones, the dead and other pickups
//     never enter them.
//   - Soldiers' capsules and hit zones do not push the dead or loose pickups about (their moves
//     still step round them: a move's mask chooses what it meets).
[[maybe_unused]] const bool kRulesSet = [] {
  eng::LayerRules& rules = eng::layerRules();
  for (int other : {Enemy, EnemyHitZone, DeadBody, Pickup})
    rules.setTriggerMeets(Pickup, other, false);
  for (int walker : {Enemy, EnemyHitZone})
    for (int lying : {DeadBody, Pickup}) rules.setSolidsMeet(walker, lying, false);
  return true;
}();

}  // namespace

}  // namespace kit::layers
