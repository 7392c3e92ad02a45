/*
 * Copies a DamageReport into a drones::DamageMessage and sends it on from its own object.
 */
#include "combat/drone_damage_receiver.h"

#include "platform/drones/drone_health_base.h"

ENGINE_REGISTER(DroneDamageReceiver)

void DroneDamageReceiver::receiveDamage(const DamageReport& report) {
  drones::DamageMessage damage;
  // The explosion test comes first, so a blast by the player is Explosion, not Bullet; other
  // non-player damage is None.
  damage.kind = report.isExplosion ? drones::DamageKind::Explosion
                : report.isPlayer  ? drones::DamageKind::Bullet
                                   : drones::DamageKind::None;
  damage.amount = report.damage;
  damage.point = transform().position();
  damage.direction = report.attackDir;
  damage.instigator = report.attacker;
  drones::SendDamage(gameObject(), damage);
}
