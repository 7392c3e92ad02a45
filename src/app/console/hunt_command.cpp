// The hunting bot. Each frame it takes the nearest living enemy (kit::livingEnemies: soldiers and
// drones), keeping one it can see over a nearer one behind a wall, and either walks the navigation
// grid's way towards it or, once a hit zone (a drone's body) is in sight, stands, aims at it and
// fires a shot at a time. It reloads an empty magazine (and a half-empty one out of a fight),
// switches to another weapon when the one in hand has no rounds left or another suits the
// distance much better, and steps off its way for ammunition, dropped guns and (hurt) medical kits
// lying near it. Everything goes through the player's controls: the move stick, the look drag and
// the buttons, and in the gameplay scene the HUD (hunt_hud.h): it waits while the controls are
// hidden, heals with a stored syringe and stops once the level is won or lost.
#include "app/console/hunt_command.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/console/bot_controls.h"
#include "app/console/bot_walk.h"
#include "app/console/console_error.h"
#include "app/console/hunt_hud.h"
#include "app/console/hunt_pickups.h"
#include "app/console/hunt_weapons.h"
#include "platform/kit/common/layers.h"
#include "platform/kit/enemies/hierarchy.h"
#include "platform/kit/enemies/living_enemies.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/player/look_controller.h"
#include "platform/kit/player/player_input.h"
#include "platform/kit/player/touch_input.h"
#include "platform/kit/weapons/ammo_pickup_item.h"
#include "platform/kit/weapons/firearm.h"
#include "platform/kit/weapons/hit_zone.h"
#include "platform/kit/weapons/weapon_inventory.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/runtime/value_text.h"
#include "platform/runtime/world.h"

namespace app {

namespace {

constexpr std::string_view kHuntUsage = "hunt [SECONDS]";
constexpr float kHuntTimeout = 120;      // seconds, when hunt is given none
constexpr float kHeadShotDistance = 8;   // metres: nearer than this it aims at the head first
constexpr float kAimTolerance = 0.5f;    // degrees off the aim point within which it fires
constexpr float kTriggerTimeout = 1;     // seconds a pull may wait for the weapon to fire
constexpr float kReplanDistance = 1;     // metres an enemy may move before the way is planned again
constexpr float kAmmoDetour = 5;         // metres from the feet within which it fetches ammunition
constexpr float kGunDetour = 15;         // metres it goes for a gun a soldier dropped
constexpr float kFetchWhileFarOff = 20;  // metres: an enemy farther off waits while it fetches
constexpr float kAmmoClimb = 1;          // metres above or below the feet a pickup may lie
constexpr float kSightMargin = 0.3f;     // metres a sight ray runs past its aim point
constexpr float kSightRange = 60;        // metres it looks for enemies while no firearm is ready
constexpr float kSearchGrace = 3;        // seconds it waits for an enemy to appear (a spawner's)
constexpr float kLookInterval = 0.2f;    // seconds between looks round for enemies and ammunition
constexpr float kSwitchGain = 1.5f;      // how much more another gun must deal to be drawn
constexpr float kHealBelow = 50;         // hit points under which it uses a stored syringe

struct Sighting {
  glm::vec3 point{0};
  float distance = 0;
};

// What was done to one enemy.
struct Tally {
  int shots = 0;
  int hits = 0;
  int headShots = 0;
};

float across(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

std::string seconds(double value) {
  return fmt::format("{:.2f} s", value);
}

bool fires(const kit::WeaponSlot& slot) {
  return slot.owned && slot.getComponent<kit::Firearm>() && slot.bulletsLeft + slot.ammo > 0;
}

class Hunt {
 public:
  Hunt(Session& s, float limit)
      : s_(s),
        player_(&thePlayer(s)),
        look_(&aimingLook(s)),
        inventory_(kit::WeaponInventory::ofPlayer()),
        input_(player_->gameObject().getComponentInChildren<kit::PlayerInput>(true)),
        hud_(s.world),
        limit_(limit) {
    if (!inventory_)
      throw ConsoleError("the player has no WeaponInventory; kit/Weapons.json provides one");
    if (!input_)
      throw ConsoleError(fmt::format("the player {} has no PlayerInput to take the move stick",
                                     player_->gameObject().path()));
    walk_.emplace(s, player_->gameObject(), std::min(input_->sprintStick, 1.0f) * 0.95f);
  }

  std::string run() {
    std::string reason;
    while ((reason = over()).empty()) {
      if (hud_.controlsShown())
        act();
      else
        holdStill();
      const eng::Ref<kit::WeaponSlot> inHand = inventory_->currentSlot();
      const int attacks = inHand ? inHand->attacks() : 0;
      s_.world.step(s_.options.frameTime);
      elapsed_ += s_.options.frameTime;
      emptyFor_ = living_.empty() ? emptyFor_ + s_.options.frameTime : 0;
      if (inHand && inHand->attacks() != attacks) countAttack(*inHand);
    }
    kit::TouchInput::SetMoveStick(glm::vec2(0));
    kit::TouchInput::Release("Fire");
    lines_ += fmt::format(
        "hunt over after {}: {}; {} killed, {} left, {} shots, {} hits ({} head), "
        "hit points {}",
        seconds(elapsed_), reason, kills_, living_.size(), shots_, hits_, headShots_,
        player_ ? eng::formatFloat(player_->hitPoints) : "none");
    return lines_;
  }

 private:
  struct Known {
    eng::Ref<eng::GameObject> enemy;
    Tally tally;
    std::string path;
  };

  // Why the hunt ends now, or empty while it goes on. Notes the kills since the last frame.
  std::string over() {
    if (!player_ || !look_ || !inventory_) return "the player left the scene";
    living_ = kit::livingEnemies(s_.world);
    noteKills();
    if (player_->isDead()) return "the player died";
    if (const std::string_view ended = hud_.missionEnded(); !ended.empty())
      return std::string(ended);
    if (living_.empty() && emptyFor_ >= kSearchGrace - 1e-4f && !hud_.moreToCome())
      return "no enemy left";
    if (elapsed_ >= limit_ - 1e-4f) return "time up";
    if (outOfAmmunition_) return "out of ammunition";
    return {};
  }

  void noteKills() {
    for (eng::GameObject* enemy : living_)
      if (std::none_of(known_.begin(), known_.end(),
                       [&](const Known& k) { return k.enemy.get() == enemy; }))
        known_.push_back({enemy, {}, enemy->path()});
    for (auto it = known_.begin(); it != known_.end();) {
      const bool alive =
          it->enemy && std::find(living_.begin(), living_.end(), it->enemy.get()) != living_.end();
      if (alive) {
        ++it;
        continue;
      }
      ++kills_;
      lines_ +=
          fmt::format("killed {} at {}: {} shots, {} hits ({} head)\n", it->path, seconds(elapsed_),
                      it->tally.shots, it->tally.hits, it->tally.headShots);
      if (target_.get() == it->enemy.get()) target_ = nullptr;
      it = known_.erase(it);
    }
  }

  Known* knownOf(const eng::GameObject* enemy) {
    for (Known& k : known_)
      if (k.enemy.get() == enemy) return &k;
    return nullptr;
  }

  // While the controls are hidden (a panel, a cutscene, the injection) no finger reaches them.
  void holdStill() {
    kit::TouchInput::SetMoveStick(glm::vec2(0));
    releaseTrigger();
  }

  // One frame's decisions: the stick, the look drag and the buttons for the coming step.
  void act() {
    if (player_->hitPoints < kHealBelow && hud_.useSyringe()) {
      holdStill();
      return;
    }
    kit::WeaponSlot* slot = ready();
    const kit::WeaponSlot* inHand = inventory_->currentSlot();
    const auto* firearm = inHand ? inHand->getComponent<kit::Firearm>() : nullptr;
    const float range = firearm ? firearm->range : kSightRange;
    if (living_.empty()) {  // waiting for more to appear
      kit::TouchInput::SetMoveStick(glm::vec2(0));
      releaseTrigger();
      reloadOutOfFight(slot);
      return;
    }
    if (needAmmunition_) {  // no firearm has rounds: it goes for the nearest ammunition
      releaseTrigger();
      if (!ammunition_ || elapsed_ >= nextLook_) {
        nextLook_ = elapsed_ + kLookInterval;
        ammunition_ = ammunitionNear(INFINITY);
      }
      if (ammunition_)
        walkTowards(*ammunition_);
      else
        outOfAmmunition_ = true;
      return;
    }
    // It looks round every kLookInterval, and at the enemy it fights every frame.
    const bool targetLives =
        target_ && std::find(living_.begin(), living_.end(), target_.get()) != living_.end();
    std::optional<Sighting> sighting;
    if (targetLives && fighting_) sighting = sightOf(*target_, range);
    if (!sighting && (!targetLives || elapsed_ >= nextLook_)) {
      nextLook_ = elapsed_ + kLookInterval;
      eng::GameObject* chosen = choose(range, sighting);
      if (target_.get() != chosen) {
        target_ = chosen;
        planned_ = false;
      }
      ammunition_ = pickupNear();
    }
    fighting_ = sighting.has_value();
    if (sighting && !fetchesFirst(*sighting)) {
      kit::TouchInput::SetMoveStick(glm::vec2(0));
      shootAt(slot, sighting->point);
      return;
    }
    releaseTrigger();
    reloadOutOfFight(slot);
    walkTowards(ammunition_.value_or(target_->transform().position()));
  }

  static void reloadOutOfFight(const kit::WeaponSlot* slot) {
    if (slot && slot->bulletsLeft < slot->magazineSize / 2 && slot->canReload()) tap("Reload");
  }

  // The weapon in hand when it can fire now; switches or reloads when it cannot.
  kit::WeaponSlot* ready() {
    if (inventory_->switching()) return nullptr;
    kit::WeaponSlot* slot = inventory_->currentSlot();
    needAmmunition_ = false;
    if (!slot || !fires(*slot)) {
      bool another = false;
      for (const auto& weapon : inventory_->weaponOrder)
        if (const auto* other = weapon ? weapon->getComponent<kit::WeaponSlot>() : nullptr)
          another = another || fires(*other);
      if (another)
        tap("SwitchWeapon");
      else
        needAmmunition_ = true;
      return nullptr;
    }
    if (betterWeaponFor(*slot)) {
      tap("SwitchWeapon");
      return nullptr;
    }
    if (slot->reloading()) return nullptr;
    if (slot->bulletsLeft == 0) {
      tap("Reload");
      return nullptr;
    }
    return slot;
  }

  // Whether another gun would deal much more at the target's distance than the one in hand (the
  // margin keeps it from switching to and fro).
  bool betterWeaponFor(const kit::WeaponSlot& inHand) const {
    const auto* firearm = inHand.getComponent<kit::Firearm>();
    if (!target_ || !firearm) return false;
    const float distance =
        glm::distance(target_->transform().position(), look_->transform().position());
    const kit::WeaponSlot* best = bestFirearmAt(*inventory_, distance);
    const auto* bestFirearm = best ? best->getComponent<kit::Firearm>() : nullptr;
    return bestFirearm && best != &inHand &&
           damageRate(*bestFirearm, distance) > kSwitchGain * damageRate(*firearm, distance);
  }

  // The enemy to go for: the one already fought while it is in sight, else the nearest in sight,
  // else the nearest.
  eng::GameObject* choose(float range, std::optional<Sighting>& sighting) {
    const glm::vec3 feet = player_->transform().position();
    if (target_ && std::find(living_.begin(), living_.end(), target_.get()) != living_.end() &&
        (sighting = sightOf(*target_, range)))
      return target_.get();
    eng::GameObject* nearest = nullptr;
    eng::GameObject* nearestSeen = nullptr;
    for (eng::GameObject* enemy : living_) {
      const float d = across(enemy->transform().position(), feet);
      if (!nearest || d < across(nearest->transform().position(), feet)) nearest = enemy;
      if (nearestSeen && d >= across(nearestSeen->transform().position(), feet)) continue;
      if (auto seen = sightOf(*enemy, range)) {
        nearestSeen = enemy;
        sighting = seen;
      }
    }
    return nearestSeen ? nearestSeen : nearest;
  }

  // Where to aim at the enemy: the first of its hit zones (the head when near, else the chest
  // first) that a ray from the eye reaches within range. An enemy without zones (a drone) is
  // aimed at the middle of one of its solid colliders, never at a trigger round it (a drone's
  // wake-up sphere).
  std::optional<Sighting> sightOf(const eng::GameObject& enemy, float range) const {
    const glm::vec3 eye = look_->transform().position();
    const bool near = across(enemy.transform().position(), eye) < kHeadShotDistance;
    std::vector<const eng::GameObject*> parts;
    for (const kit::HitZone* zone : enemy.getComponentsInChildren<kit::HitZone>())
      parts.push_back(&zone->gameObject());
    std::stable_sort(parts.begin(), parts.end(),
                     [&](const auto* a, const auto* b) { return rank(*a, near) < rank(*b, near); });
    std::vector<glm::vec3> points;
    for (const eng::GameObject* part : parts) points.push_back(centreOf(*part));
    if (parts.empty())
      for (const eng::Collider* collider : enemy.getComponentsInChildren<eng::Collider>())
        if (!collider->isTrigger)
          points.push_back(collider->transform().worldMatrix() * glm::vec4(collider->center, 1));
    for (const glm::vec3& point : points) {
      const float distance = glm::distance(point, eye);
      if (distance > range || distance < 1e-3f) continue;
      eng::RaycastHit hit;
      if (eng::Physics::Raycast(eye, (point - eye) / distance, distance + kSightMargin, hit,
                                kit::layers::PlayerShots) &&
          kit::isWithin(hit.collider->gameObject(), enemy))
        return Sighting{point, distance};
    }
    return std::nullopt;
  }

  static int rank(const eng::GameObject& part, bool near) {
    const std::string& zone = part.getComponent<kit::HitZone>()->zone;
    if (zone == (near ? "head" : "chest")) return 0;
    if (zone == (near ? "chest" : "head")) return 1;
    return 2;
  }

  void shootAt(kit::WeaponSlot* slot, const glm::vec3& point) {
    const float off = turnTowards(*look_, point);
    if (firing_) {
      if (s_.world.time.gameTime - pulledAt_ > kTriggerTimeout || !slot) releaseTrigger();
      return;
    }
    if (!slot || off > kAimTolerance || s_.world.time.gameTime < rearmedAt_) return;
    kit::TouchInput::Press("Fire");
    firing_ = true;
    pulledAt_ = s_.world.time.gameTime;
  }

  void releaseTrigger() {
    if (!firing_) return;
    kit::TouchInput::Release("Fire");
    firing_ = false;
    // The weapon must see the trigger let go for a physics step before the next pull.
    rearmedAt_ = s_.world.time.gameTime + 2 * eng::Time::kPhysicsStep;
  }

  static void tap(std::string_view button) {
    kit::TouchInput::Press(button);
    kit::TouchInput::Release(button);
  }

  // After a step in which the weapon in hand attacked: the shot counts against the target, and
  // what it struck against the enemies struck.
  void countAttack(const kit::WeaponSlot& slot) {
    releaseTrigger();
    ++shots_;
    if (Known* known = knownOf(target_.get())) ++known->tally.shots;
    for (const kit::Strike& strike : slot.lastStrikes()) {
      if (!strike.object) continue;
      for (Known& k : known_) {
        if (!k.enemy || !kit::isWithin(*strike.object, *k.enemy)) continue;
        ++hits_;
        ++k.tally.hits;
        if (strike.zone == "head") {
          ++headShots_;
          ++k.tally.headShots;
        }
      }
    }
  }

  void walkTowards(const glm::vec3& to) {
    if (!planned_ || glm::distance(walk_->destination(), to) > kReplanDistance) {
      walk_->plan(to);
      planned_ = true;
    }
    walk_->steer();
  }

  std::optional<glm::vec3> ammunitionNear(float radius) const {
    return wantedPickupNear(s_.world, *player_, *inventory_, {radius, radius, kAmmoClimb},
                            PickupWish::Ammunition);
  }

  // What lies near enough to step off the way for.
  std::optional<glm::vec3> pickupNear() const {
    return wantedPickupNear(s_.world, *player_, *inventory_, {kAmmoDetour, kGunDetour, kAmmoClimb},
                            PickupWish::Anything);
  }

  // While the enemy it fights is still far off, it first fetches what lies near.
  bool fetchesFirst(const Sighting& sighting) {
    if (sighting.distance < kFetchWhileFarOff) return false;
    if (elapsed_ >= nextLook_) {
      nextLook_ = elapsed_ + kLookInterval;
      ammunition_ = pickupNear();
    }
    return ammunition_.has_value();
  }

  Session& s_;
  eng::Ref<kit::FirstPersonPlayer> player_;
  eng::Ref<kit::LookController> look_;
  eng::Ref<kit::WeaponInventory> inventory_;
  eng::Ref<kit::PlayerInput> input_;
  HuntHud hud_;
  float limit_;
  std::optional<PathWalk> walk_;
  bool planned_ = false;
  double nextLook_ = 0;                  // when it next looks round (elapsed seconds)
  bool fighting_ = false;                // its target was in sight last frame
  std::optional<glm::vec3> ammunition_;  // where it goes for ammunition, as of the last look
  double elapsed_ = 0;
  double emptyFor_ = 0;  // seconds no enemy has been living
  std::vector<eng::GameObject*> living_;
  std::vector<Known> known_;
  eng::Ref<eng::GameObject> target_;
  bool firing_ = false;
  double pulledAt_ = 0;
  double rearmedAt_ = 0;
  bool needAmmunition_ = false;  // no firearm has rounds
  bool outOfAmmunition_ = false;
  int kills_ = 0;
  int shots_ = 0;
  int hits_ = 0;
  int headShots_ = 0;
  std::string lines_;
};

Output hunt(Session& s, Args args) {
  const float limit =
      args.empty() ? kHuntTimeout : floatArgument(args[0], kDurationRange, kHuntUsage);
  Hunt bot(s, limit);
  return bot.run();
}

constexpr Command kCommands[] = {
    {"hunt", "", kHuntUsage,
     "plays against the living enemies for SECONDS (default 120): walks to each, aims at a hit "
     "zone and fires, reloading, switching weapons and fetching ammunition; prints a line per "
     "kill and a summary",
     0, 1, hunt},
};

}  // namespace

std::span<const Command> huntCommands() {
  return kCommands;
}

}  // namespace app
