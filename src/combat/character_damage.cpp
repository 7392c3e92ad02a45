/*
 * Takes hits for a soldier and decides how it dies. Each hit goes through ApplyDamage, which shows
 * the health, lets the soldier pick a target, subtracts the damage and records where the hit came
 * from; the first two steps therefore work with the health before the hit. At zero it raises the
 * death event and takes one of three paths: replacement body, immediate ragdoll, or ragdoll
 * delayed behind the kill camera. The recorded attacker position, direction and blast flag are
 * what the death code later uses to push the body.
 */
#include "combat/character_damage.h"

#include "combat/enemy_spawner.h"
#include "combat/soldier_kill.h"
#include "core/game_manager.h"
#include "core/reference_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/enemies/body_remover.h"
#include "platform/kit/enemies/enemy_ai.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/player/player_walker.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/runtime/require.h"

ENGINE_REGISTER(CharacterDamage)

namespace {
constexpr float kReactionHealth = 0.65f;  // a soldier turns on its attacker below this share
constexpr float kBackstabFactor = 32;
constexpr float kHealthBarTime = 1;       // seconds the bar shows after a hit
constexpr float kPlayerAimShare = 0.25f;  // of the player's capsule height
}  // namespace

void CharacterDamage::bind(eng::Binder<CharacterDamage>& b) {
  b.field("ReferenceManagerInstance", &CharacterDamage::ReferenceManagerInstance).optional();
  b.field("haveKillCam", &CharacterDamage::haveKillCam);
  b.field("SpawnGunOnDie", &CharacterDamage::SpawnGunOnDie);
  b.field("SpawnGiftOnDie", &CharacterDamage::SpawnGiftOnDie);
  b.field("giftType", &CharacterDamage::giftType);
  b.field("EnemyHealthBar", &CharacterDamage::EnemyHealthBar).optional();
  b.field("HealthFillBar", &CharacterDamage::HealthFillBar).optional();
  b.field("CurrentHealthScale", &CharacterDamage::CurrentHealthScale);
  b.field("onDie", &CharacterDamage::onDie);
  b.field("AIComponent", &CharacterDamage::AIComponent).optional();
  b.field("RemoveBodyComponent", &CharacterDamage::RemoveBodyComponent).optional();
  b.field("hitPoints", &CharacterDamage::hitPoints);
  b.field("initialHitPoints", &CharacterDamage::initialHitPoints);
  b.field("gunItem", &CharacterDamage::gunItem).optional();
  b.field("giftItem", &CharacterDamage::giftItem).optional();
  b.field("gunObj", &CharacterDamage::gunObj).optional();
  b.field("gunInst", &CharacterDamage::gunInst).optional();
  b.field("giftInst", &CharacterDamage::giftInst).optional();
  b.field("bodies", &CharacterDamage::bodies);
  b.field("ragdollActive", &CharacterDamage::ragdollActive);
  b.field("ragdollState", &CharacterDamage::ragdollState);
  b.field("deadReplacement", &CharacterDamage::deadReplacement).optional();
  b.field("dead", &CharacterDamage::dead).optional();
  b.field("dieSound", &CharacterDamage::dieSound);
  b.field("notParent", &CharacterDamage::notParent);
  b.field("removeBody", &CharacterDamage::removeBody);
  b.field("bodyStayTime", &CharacterDamage::bodyStayTime);
  b.field("gunStayTime", &CharacterDamage::gunStayTime);
  b.field("sloMoDeathChance", &CharacterDamage::sloMoDeathChance).range(0, 1);
  b.field("sloMoBackstab", &CharacterDamage::sloMoBackstab);
  b.field("sloMoDeathTime", &CharacterDamage::sloMoDeathTime);
  b.field("sloMoBackstabTime", &CharacterDamage::sloMoBackstabTime);
  b.field("attackerPos2", &CharacterDamage::attackerPos2);
  b.field("attackDir2", &CharacterDamage::attackDir2);
  b.field("explosionCheck", &CharacterDamage::explosionCheck);
  b.field("raymask", &CharacterDamage::raymask);
  b.field("KilledByExplosion", &CharacterDamage::KilledByExplosion);
  b.field("KilledByHeadShot", &CharacterDamage::KilledByHeadShot);
  b.field("DistanceToPlayer", &CharacterDamage::DistanceToPlayer);
  b.field("faction", &CharacterDamage::faction);
  b.field("ignoreFriendlyFire", &CharacterDamage::ignoreFriendlyFire);
  b.field("playerAttacked", &CharacterDamage::playerAttacked);
  b.field("lastAttackedTime", &CharacterDamage::lastAttackedTime);
  b.field("securityCameraSoldier", &CharacterDamage::securityCameraSoldier);
  b.field("enemySpawner", &CharacterDamage::enemySpawner).optional();
  b.method("ApplyDamage", &CharacterDamage::ApplyDamage);
  b.method("DeactivateEnemyHealthBar", &CharacterDamage::DeactivateEnemyHealthBar);
  b.method("RagDollDie", &CharacterDamage::RagDollDie);
  b.method("ApplyForce", &CharacterDamage::ApplyForce);
  b.method("DelayRagdollActive", &CharacterDamage::DelayRagdollActive);
  b.method("OnLastWaveEnemy_KilledSeq", &CharacterDamage::OnLastWaveEnemy_KilledSeq);
  b.method("Die", &CharacterDamage::Die);
  b.method("healthFraction", &CharacterDamage::healthFraction);
  b.method("hasRagdoll", &CharacterDamage::hasRagdoll);
}

// Dereferences without a check, so it may be used only after onActivate has filled AIComponent.
kit::EnemyAI& CharacterDamage::ai() const {
  return *AIComponent;
}

void CharacterDamage::onActivate() {
  ReferenceManagerInstance = ReferenceManager::Instance;
  RemoveBodyComponent = getComponent<kit::BodyRemover>();
  // Keeps the remover idle while the soldier lives; configureBodyRemover switches it on at death.
  if (removeBody && RemoveBodyComponent) RemoveBodyComponent->setEnabled(false);
  if (!AIComponent) AIComponent = &eng::require<kit::EnemyAI>(gameObject());
  // Whatever the soldier has at activation becomes full health: activated with 40 points, it shows
  // a full bar at 40.
  initialHitPoints = hitPoints;
  // Cleared first because hasRagdoll goes by the count: a second activation would otherwise list a
  // single body twice and make it pass for a ragdoll.
  bodies.clear();
  for (eng::Rigidbody* body : gameObject().getComponentsInChildren<eng::Rigidbody>())
    bodies.emplace_back(body);
  KilledByExplosion = false;
  killCounted_ = false;
  if (EnemyHealthBar) EnemyHealthBar->setActive(false);
}

float CharacterDamage::healthFraction() const {
  return initialHitPoints > 0 ? hitPoints / initialHitPoints : 0;
}

// Hits arriving this way name no struck body, so a ragdoll death they cause gets no push from
// ApplyForce.
void CharacterDamage::receiveDamage(const DamageReport& report) {
  ApplyDamage(report.damage, report.attackDir, report.attackerPos, report.attacker, report.isPlayer,
              report.isExplosion, {}, 0);
}

void CharacterDamage::ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                                  eng::Ref<eng::GameObject> attacker, bool isPlayer,
                                  bool isExplosion, eng::Ref<eng::Rigidbody> hitBody, float) {
  // Also keeps onDie from being raised again by hits that land while a delayed ragdoll is still
  // waiting.
  if (hitPoints <= 0) return;  // dead: no more damage
  showHealth();
  // Judged before the damage is subtracted: from 100 points, a first hit of 40 finds a share of 1
  // and causes no reaction, while a second finds 0.6, below 0.65, and does.
  turnOnAttacker({damage, attackDir, attackerPos, attacker, isPlayer, isExplosion});
  subtract(damage);
  // Stored before the death branch below, as ApplyForce and pushReplacement read these fields
  // rather than taking them as arguments.
  attackerPos2 = attackerPos;
  attackDir2 = attackDir;
  explosionCheck = isExplosion;
  lastAttackedTime = static_cast<float>(world().time.gameTime);
  if (hitPoints > 0) return;

  if (EnemyHealthBar) EnemyHealthBar->setActive(false);
  // startKillCamera stands last in the chain so that it is called only when the other conditions
  // already hold.
  const bool killCamera = haveKillCam && !KilledByExplosion && isPlayer && startKillCamera(hitBody);
  // Listeners run before a death path is chosen, so they find hit points at or below 0 on a
  // soldier that has not yet left the live lists.
  onDie.raise();
  if (eng::AudioSource* voice = ai().voice.get()) voice->Stop();
  // A chance of 0.25 succeeds on about a quarter of the player's kills.
  if (isPlayer && sloMoDeathChance >= world().randomRange(0.0f, 1.0f))
    startBulletTime(sloMoDeathTime);
  if (!hasRagdoll()) {
    Die();
    return;
  }
  // The ragdoll death was already asked for, so it must not be started a second time.
  if (ragdollActive) return;
  // The soldier keeps its animated pose while the camera sets off; the routine brings the ragdoll
  // later.
  if (killCamera) {
    startSequence(DelayRagdollActive(hitBody));
    return;
  }
  const ReferenceManager* registry = ReferenceManagerInstance.get();
  const GameManager* game = registry ? registry->gameManager.get() : nullptr;
  const float force =
      !game ? 0 : (KilledByHeadShot ? game->HeadShot_BulletForce : game->Normal_BulletForce);
  RagDollDie(hitBody, force);
}

// The bar shows the health before this hit: full after the first one.
void CharacterDamage::showHealth() {
  if (EnemyHealthBar) {
    EnemyHealthBar->setActive(true);
    invoke(&CharacterDamage::DeactivateEnemyHealthBar, kHealthBarTime);
  }
  if (eng::GameObject* fill = HealthFillBar.get()) {
    const glm::vec3 scale = fill->transform().localScale;
    // Only x carries the health: 60 of 100 points gives 0.6, while y and z keep the bar's own
    // size.
    CurrentHealthScale = {healthFraction(), scale.y, scale.z};
    fill->transform().localScale = CurrentHealthScale;
  }
}

void CharacterDamage::DeactivateEnemyHealthBar() {
  if (EnemyHealthBar) EnemyHealthBar->setActive(false);
}

void CharacterDamage::turnOnAttacker(const DamageReport& report) {
  kit::EnemyAI& me = ai();
  eng::GameObject* attacker = report.attacker.get();
  // A soldier already provoked or hunting the player keeps its current target, so the first
  // attacker to qualify wins. Blasts and hits without a living attacker object never turn it.
  if (me.damaged || me.huntPlayer || healthFraction() >= kReactionHealth || !attacker ||
      report.isExplosion)
    return;
  if (report.isPlayer) {
    if (ignoreFriendlyFire) return;
    me.target = attacker;
    const auto* walker = attacker->getComponent<kit::PlayerWalker>();
    const eng::CapsuleCollider* capsule = walker ? walker->capsuleCollider.get() : nullptr;
    // A capsule 2 m high gives an aim height of 0.5 m; without a walker or capsule it is 0.
    me.targetEyeHeight = capsule ? kPlayerAimShare * capsule->height : 0;
    // The player is not an AI, so a soldier targeted earlier must not linger here beside the new
    // target.
    me.targetAI.reset();
    playerAttacked = true;
    me.damaged = true;
    return;
  }
  // Only a soldier of another faction; a damage zone or a stuck arrow has no side to turn on.
  auto* other = attacker->getComponent<kit::EnemyAI>();
  const auto* side = attacker->getComponent<CharacterDamage>();
  // An attacker without a CharacterDamage counts as faction 0, so it provokes only soldiers of
  // other factions.
  if (!other || (side ? side->faction : 0) == faction) return;
  me.target = attacker;
  me.targetAI = other;
  me.damaged = true;
  me.targetEyeHeight = other->eyeHeight;
}

void CharacterDamage::subtract(float damage) {
  // Tested with the plain damage first: a hit that kills on its own ends at exactly 0 and skips
  // the backstab bonus and its slow motion.
  if (hitPoints - damage <= 0) {
    hitPoints = 0;
    return;
  }
  const kit::WeaponInventory* inventory = kit::WeaponInventory::ofPlayer();
  const kit::WeaponSlot* inHand = inventory ? inventory->currentSlot() : nullptr;
  const bool swinging = inHand && (inHand->meleeSwingDelay > 0 || inHand->meleeActive);
  // Needs both the player behind the soldier and a melee swing under way. A hit of 5 then costs
  // 160, taking 100 points to -60, which ApplyDamage treats as dead just like 0.
  if (ai().playerIsBehind && swinging) {
    hitPoints -= kBackstabFactor * damage;  // may go below 0
    if (sloMoBackstab) startBulletTime(sloMoBackstabTime);
    return;
  }
  hitPoints -= damage;
}

// Does nothing when the AI holds no player or the player object lacks the component.
void CharacterDamage::startBulletTime(float seconds) const {
  if (const eng::GameObject* player = ai().player.get())
    if (auto* body = player->getComponent<kit::FirstPersonPlayer>()) body->StartBulletTime(seconds);
}

// ApplyForce calls this right after the kill is counted, so an uncounted death there reports
// nothing.
void CharacterDamage::OnLastWaveEnemy_KilledSeq() {
  reportSoldierKill();
}

void CharacterDamage::CopyTransformsRecurse(const eng::GameObject& src, eng::GameObject& dst) {
  // The parent is posed before its children, since moving it afterwards would drag them off the
  // world poses they were given. Scale is not copied.
  dst.transform().setPosition(src.transform().position());
  dst.transform().setRotation(src.transform().rotation());
  for (eng::GameObject* child : dst.transform().children())
    for (const eng::GameObject* match : src.transform().children())
      if (match->name() == child->name()) {
        // The first source child with the same name wins, so siblings sharing a name all take its
        // pose. A part without a match keeps its place relative to its parent, and its own
        // children are not visited.
        CopyTransformsRecurse(*match, *child);
        break;
      }
}
