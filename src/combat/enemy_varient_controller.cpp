/*
 * Swaps a character's default child for a randomly drawn one, once, on the first frame.
 */
#include "combat/enemy_varient_controller.h"

#include "platform/runtime/world.h"

ENGINE_REGISTER(EnemyVarientController)

void EnemyVarientController::bind(eng::Binder<EnemyVarientController>& b) {
  b.field("TotalVarients", &EnemyVarientController::TotalVarients);
  b.field("rand", &EnemyVarientController::rand);
}

void EnemyVarientController::onFirstFrame() {
  TotalVarients = static_cast<int>(gameObject().childCount());
  if (TotalVarients == 0) return;
  gameObject().child(0)->setActive(false);
  rand = world().randomRange(0, TotalVarients);
  // The draw may be 0, the child just hidden, so hiding has to come before showing.
  gameObject().child(rand)->setActive(true);
}
