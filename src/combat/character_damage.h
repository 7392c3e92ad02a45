#pragma once
// An enemy soldier's hit points and death, on the soldier's root next to its EnemyAI. Hits come
// from its hit zones (LocationDamage) or, on its body collider, from the game's kit hooks. Each
// hit shows the floating health bar for a second and may turn the soldier on its attacker: the
// player, or a soldier of another faction. At 0 hit points the soldier dies: as a ragdoll when its
// hierarchy holds several rigid bodies (the kill is counted, the mission hears of it, a gun or a
// gift drops), else by swapping in the dead-body template (not counted).
//
// What the game keeps about a soldier beyond the kit's AI lives here too: its faction, whether
// it ignores the player's fire, whether the player has hurt it, when it was last hit, whether
// it is a security camera's soldier (whose death never counts), and the EnemySpawner that made it.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "combat/gift_type.h"
#include "core/damage_receiver.h"
#include "platform/runtime/event_list.h"

namespace eng {
class Rigidbody;
}
namespace kit {
class BodyRemover;
class EnemyAI;
}  // namespace kit
class EnemySpawner;
class ReferenceManager;

class CharacterDamage : public DamageReceiver {
  ENGINE_CLASS(CharacterDamage, DamageReceiver)

  eng::Ref<ReferenceManager> ReferenceManagerInstance;  // on activation
  bool haveKillCam = false;
  bool SpawnGunOnDie = false;   // cleared once the gun has dropped
  bool SpawnGiftOnDie = false;  // cleared once the gift has dropped
  GiftType giftType = GiftType::KeyCard;
  eng::Ref<eng::GameObject> EnemyHealthBar;
  eng::Ref<eng::GameObject> HealthFillBar;  // its local x scale is the health fraction
  glm::vec3 CurrentHealthScale{1};
  eng::EventList onDie;
  eng::Ref<kit::EnemyAI> AIComponent;  // the own object's when empty
  eng::Ref<kit::BodyRemover> RemoveBodyComponent;
  float hitPoints = 100;
  float initialHitPoints = 100;      // on activation: hitPoints
  eng::TemplateRef gunItem;          // dropped gun
  eng::TemplateRef giftItem;         // dropped gift; carries GiftPickUpActivator
  eng::Ref<eng::GameObject> gunObj;  // the gun in the soldier's hand
  eng::Ref<eng::GameObject> gunInst;
  eng::Ref<eng::GameObject> giftInst;
  std::vector<eng::Ref<eng::Rigidbody>> bodies;  // on activation; more than one: a ragdoll
  bool ragdollActive = false;                    // the ragdoll death has been asked for
  bool ragdollState = false;  // the pose last applied: true animated, false ragdoll or none yet
  eng::TemplateRef deadReplacement;  // for soldiers without a ragdoll
  eng::Ref<eng::GameObject> dead;
  std::string dieSound;    // clip
  bool notParent = false;  // a replacement death destroys the parent instead of the own object
  bool removeBody = false;
  float bodyStayTime = 15;  // seconds
  float gunStayTime = -1;   // seconds a dropped gun stays; 0 or less: for good
  float sloMoDeathChance = 0;
  bool sloMoBackstab = true;
  float sloMoDeathTime = 0.9f;
  float sloMoBackstabTime = 0.9f;
  glm::vec3 attackerPos2{0};
  glm::vec3 attackDir2{0};
  bool explosionCheck = false;
  int raymask = 8192;              // layer 13: what a replacement body's push may strike
  bool KilledByExplosion = false;  // a hit not from the player came through a zone
  bool KilledByHeadShot = false;
  float DistanceToPlayer = 0;

  // The game's side of the soldier.
  int faction = 0;                      // soldiers of one faction never turn on each other
  bool ignoreFriendlyFire = false;      // the player's fire does not turn it
  bool playerAttacked = false;          // the player's fire has turned it
  float lastAttackedTime = -1;          // game time of the last hit
  bool securityCameraSoldier = false;   // its death is never counted
  eng::Ref<EnemySpawner> enemySpawner;  // set by the spawner that made it; it leaves its list

  void ApplyDamage(float damage, glm::vec3 attackDir, glm::vec3 attackerPos,
                   eng::Ref<eng::GameObject> attacker, bool isPlayer, bool isExplosion,
                   eng::Ref<eng::Rigidbody> hitBody, float bodyForce);
  void DeactivateEnemyHealthBar();
  void RagDollDie(eng::Ref<eng::Rigidbody> hitBody, float bodyForce);
  eng::Routine ApplyForce(eng::Ref<eng::Rigidbody> body, float force);
  // The ragdoll death 1 s of game time after the bullet camera started.
  eng::Routine DelayRagdollActive(eng::Ref<eng::Rigidbody> hitBody);
  void OnLastWaveEnemy_KilledSeq();
  void Die();
  // Gives `dst` and, by name, each of its descendants the pose of the same part under `src`.
  static void CopyTransformsRecurse(const eng::GameObject& src, eng::GameObject& dst);

  // The share of full health left; 0 without a full health above 0.
  float healthFraction() const;
  bool hasRagdoll() const { return bodies.size() > 1; }
  // Its death raised the run's kill count (see state/kill_count.h).
  bool killCounted() const { return killCounted_; }

  void receiveDamage(const DamageReport& report) override;

  static void bind(eng::Binder<CharacterDamage>& b);

 protected:
  void onActivate() override;
  void onFrame() override;

 private:
  kit::EnemyAI& ai() const;
  void showHealth();
  void turnOnAttacker(const DamageReport& report);
  void subtract(float damage);
  void startBulletTime(float seconds) const;
  bool startKillCamera(const eng::Ref<eng::Rigidbody>& hitBody);
  void leavePlay();
  void layDown();
  void configureBodyRemover();
  void applyRagdollPose();
  void applyAnimatedPose();
  void drop();
  void pushReplacement(eng::GameObject& body);

  bool killCounted_ = false;
};
