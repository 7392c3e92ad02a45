/*
 * Connects the kit to the game: installGameHooks stores the handlers in kit::hooks(), and the kit
 * calls them as things happen. The damage handlers turn each kind of hit into a DamageReport for
 * the receiver on the struck object, with isPlayer and isExplosion telling the kinds apart. The
 * others cover death, grenades, ammunition, weapon pickups, look sensitivity and fall damage. The
 * controller and the HUD are looked up through ReferenceManager at each call, and handlers fall
 * back to the kit's behaviour or do nothing when there is none.
 */
#include "core/game_hooks.h"

#include <algorithm>

#include "core/blast_victims.h"
#include "core/damage_receiver.h"
#include "core/game_manager.h"
#include "core/hud_requests.h"
#include "core/reference_manager.h"
#include "core/weapon_numbers.h"
#include "core/weapon_pickup_rules.h"
#include "platform/audio/audio_source.h"
#include "platform/kit/common/hooks.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/player/look_controller.h"
#include "platform/kit/player/player_walker.h"
#include "platform/kit/weapons/explosive.h"
#include "platform/kit/weapons/grenade.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_pickup_item.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preferences.h"
#include "state/static_variables.h"
#include "state/stored_counts.h"

namespace {

// The running gameplay scene's controller, or nullptr outside one.
GameManager* gameController() {
  ReferenceManager* registry = ReferenceManager::Instance.get();
  return registry ? registry->gameManager.get() : nullptr;
}

// Null outside a gameplay scene, or when the registry has no uiController; callers have to check.
HudRequests* hud() {
  ReferenceManager* registry = ReferenceManager::Instance.get();
  return registry ? registry->uiController.get() : nullptr;
}

void playerDied(kit::FirstPersonPlayer& player) {
  player.bulletTimeActive = false;
  kit::PlayerWalker* walker = player.walker.get();
  if (eng::AudioSource* audio = player.effectsAudio.get()) {
    const bool drowned = walker && walker->drowning;
    // Without a walker the death counts as an ordinary one. An empty clip name plays nothing.
    const std::string& clip = drowned ? player.drowningDeathClip : player.deathClip;
    if (!clip.empty()) {
      audio->volume = 1;
      audio->PlayOneShot(clip);
    }
  }
  if (walker) walker->stop();
  // The kit's own fade and reload never run in a gameplay scene.
  GameManager* game = gameController();
  if (!game) {
    player.startSequence(player.LevelLoadFade());
    return;
  }
  game->ShowLevelFailPanel_OnSimpleDie();
}

void grenadeThrown(kit::Grenade&) {
  HudRequests* requests = hud();
  // Without a HUD the stored count stays untouched as well, so throws outside a gameplay scene
  // cost nothing.
  if (!requests) return;
  // The store changes first, so that the HUD text is refreshed from the new count.
  addToStoredCount(StaticVariables::GrenadesPrefs, -1);
  requests->UpdateGrenadeCountTxt();
}

int ammoPickupAmount(int weaponNumber, int ownAmount) {
  GameManager* game = gameController();
  // Outside a gameplay scene the kit's own amount stands.
  if (!game) return ownAmount;
  const int amount = game->ammoPickAmount(weaponNumber, ownAmount);
  // Grenades picked up as ammunition are stored grenades too: the store follows the weapon.
  if (weaponNumber == kGrenadeWeapon)
    if (const kit::WeaponInventory* inventory = kit::WeaponInventory::ofPlayer())
      if (const kit::WeaponSlot* grenades = inventory->slotAt(kGrenadeWeapon);
          grenades && grenades->ammo < grenades->maxAmmo) {
        // This hook only returns an amount and leaves the slot's ammo alone, so the store gets the
        // count worked out in advance. The cap matters near the top: a stepped count of 13 with a
        // maximum of 10 stores 10. A slot that is already full writes nothing.
        const int after = std::min(steppedCount(grenades->ammo, amount), grenades->maxAmmo);
        eng::Preferences::get().setInt(StaticVariables::GrenadesPrefs, after);
        if (HudRequests* requests = hud()) requests->UpdateGrenadeCountTxt();
      }
  return amount;
}

// The receiver of the struck collider's object, or nullptr.
DamageReceiver* receiverOf(const eng::Collider* collider) {
  return collider ? collider->gameObject().getComponent<DamageReceiver>() : nullptr;
}

void playerWeaponHit(const kit::WeaponHit& hit) {
  DamageReceiver* receiver = receiverOf(hit.collider);
  if (!receiver) return;
  // The attacker stays null when no player is found, but the report is still marked as the
  // player's.
  eng::GameObject* player = nullptr;
  if (const kit::WeaponInventory* inventory = kit::WeaponInventory::ofPlayer())
    if (kit::FirstPersonPlayer* p = inventory->player()) player = &p->gameObject();
  receiver->receiveDamage({hit.damage, hit.direction, hit.attackerPosition, player, true, false});
}

// The kit reports a blast collider by collider, all within its explosion; a soldier is hurt at the
// first of his colliders it reaches.
void explosionHit(const kit::ExplosionHit& hit) {
  // Both outlive the call, because one blast arrives as many calls with no signal for its start or
  // end. A different explosive means a new blast and an empty set of victims.
  static eng::Ref<kit::Explosive> blast;
  static BlastVictims victims;
  // A hit without an explosive cannot be matched to an earlier one, so it always starts a new set.
  if (!hit.explosive || blast.get() != hit.explosive) {
    blast = hit.explosive;
    victims = {};
  }
  DamageReceiver* receiver = receiverOf(hit.collider);
  if (!receiver || !victims.first(*receiver)) return;
  const glm::vec3 to = hit.collider->gameObject().transform().position();
  const glm::vec3 offset = to - hit.center;
  const float length = glm::length(offset);
  // The direction runs from the centre to the struck object's position: an offset of (3, 0, 4) has
  // length 5 and gives (0.6, 0, 0.8). An object practically at the centre gets a zero vector
  // instead of a division by almost nothing.
  receiver->receiveDamage({hit.damage, length > 1e-5f ? offset / length : glm::vec3(0), hit.center,
                           nullptr, false, true});
}

// Reported as neither the player's nor a blast, so a soldier's hit zone passes this damage on
// without its multiplier.
void enemyShotHit(const kit::EnemyShotHit& hit) {
  if (DamageReceiver* receiver = receiverOf(hit.collider))
    receiver->receiveDamage(
        {hit.damage, hit.direction, hit.shooterPosition, hit.shooter, false, false});
}

// The game's pickup rules need the controller as an argument; without one the kit's own collection
// applies.
void weaponPickupCollected(kit::WeaponPickupItem& pickup) {
  if (GameManager* game = gameController())
    collectWeaponPickup(pickup, *game);
  else
    pickup.collectAsKit();
}

}  // namespace

// Runs during static initialisation, so it may only store handlers; anything that needs a scene
// has to wait until a handler is called.
void installGameHooks() {
  kit::Hooks& h = kit::hooks();
  h.playerDeath = playerDied;
  h.grenadeThrown = grenadeThrown;
  h.lookControllerFirstFrame = [](kit::LookController& look) {
    // Outside a gameplay scene the look controller keeps its own sensitivity.
    if (gameController()) look.sensitivity = StaticVariables::Look_Sensitivity;
  };
  // Read at each call, so a change to noFallDamage applies from the next question on.
  h.fallDamageAllowed = [] { return !StaticVariables::noFallDamage; };
  h.ammoPickupAmount = ammoPickupAmount;
  h.playerWeaponHit = playerWeaponHit;
  h.enemyShotHit = enemyShotHit;
  h.explosionHit = explosionHit;
  h.weaponPickupCollected = weaponPickupCollected;
}

// At start-up, before any scene runs.
[[maybe_unused]] static const bool kInstalled = (installGameHooks(), true);
