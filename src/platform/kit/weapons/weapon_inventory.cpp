/*
 * Keeps the player's weapon list and decides which entry is in hand. Buttons, pickups and drops
 * lead to BeginSelectWeapon, a sequence that waits out the holster and draw times; selection_
 * tells an older sequence that a newer one has replaced it, and switching_ stays set until the
 * newest one ends. A change of ownership must be followed by RecountWeapons, which refreshes the
 * total and finds a replacement when the weapon in hand is lost. Zoom and hit marker act on the
 * player and the camera.
 */
#include "platform/kit/weapons/weapon_inventory.h"

#include <fmt/format.h>

#include <atomic>

#include "platform/kit/player/first_person_player.h"
#include "platform/kit/player/touch_input.h"
#include "platform/kit/weapons/grenade_thrower.h"
#include "platform/kit/weapons/weapon_pickup_item.h"
#include "platform/kit/weapons/weapon_slot.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"

ENGINE_REGISTER(kit::WeaponInventory)

namespace kit {

void WeaponInventory::bind(eng::Binder<WeaponInventory>& b) {
  b.field("weaponOrder", &WeaponInventory::weaponOrder);
  b.field("currentWeapon", &WeaponInventory::currentWeapon);
  b.field("maxWeapons", &WeaponInventory::maxWeapons);
  b.field("totalWeapons", &WeaponInventory::totalWeapons);
  b.field("holsterTime", &WeaponInventory::holsterTime);
  b.field("drawTime", &WeaponInventory::drawTime);
  b.field("hitMarkerTime", &WeaponInventory::hitMarkerTime);
  b.field("dropDistance", &WeaponInventory::dropDistance);
  b.field("dropSpeed", &WeaponInventory::dropSpeed);
  b.method("BeginSelectWeapon", &WeaponInventory::BeginSelectWeapon);
  b.method("SelectNextWeapon", &WeaponInventory::SelectNextWeapon);
  b.method("SelectPreviousWeapon", &WeaponInventory::SelectPreviousWeapon);
  b.method("RecountWeapons", &WeaponInventory::RecountWeapons);
  b.method("DropWeapon", &WeaponInventory::DropWeapon);
  b.method("SetZoom", &WeaponInventory::SetZoom);
  b.method("ThrowGrenade", &WeaponInventory::ThrowGrenade);
  b.method("ShowHitMarker", &WeaponInventory::ShowHitMarker);
  b.method("HideHitMarker", &WeaponInventory::HideHitMarker);
  b.method("switching", &WeaponInventory::switching);
  b.method("zoomed", &WeaponInventory::zoomed);
}

WeaponSlot* WeaponInventory::slotAt(int position) const {
  if (position < 0 || position >= weaponCount()) return nullptr;
  eng::GameObject* weapon = weaponOrder[position].get();
  return weapon ? weapon->getComponent<WeaponSlot>() : nullptr;
}

FirstPersonPlayer* WeaponInventory::player() const {
  return gameObject().getComponentInParent<FirstPersonPlayer>();
}

namespace {

// Inventories in existence, in any world: with none, ofPlayer need not search the world (it is
// asked for every soldier struck, and a world without a main camera is searched object by
// object).
std::atomic<int> inventories{0};

}  // namespace

WeaponInventory::WeaponInventory() {
  ++inventories;
}

WeaponInventory::~WeaponInventory() {
  --inventories;
}

WeaponInventory* WeaponInventory::ofPlayer() {
  if (inventories == 0) return nullptr;
  if (eng::Camera* main = eng::Camera::main())
    if (auto* inventory = main->gameObject().getComponentInChildren<WeaponInventory>())
      return inventory;
  return eng::World::exists() ? eng::World::current().findObjectOfType<WeaponInventory>() : nullptr;
}

eng::Camera* WeaponInventory::camera() const {
  eng::Camera* own = gameObject().getComponentInParent<eng::Camera>();
  return own ? own : eng::Camera::main();
}

const eng::Transform& aimOf(const eng::GameObject& weapon) {
  auto* inventory = weapon.getComponentInParent<WeaponInventory>();
  eng::Camera* view = inventory ? inventory->camera() : eng::Camera::main();
  return view ? view->transform() : weapon.transform();
}

// Tries each position once and `from` last, so a sole owned weapon finds itself. Adding n before
// the second % keeps a backward step in range: with 9 weapons, from 0 and step -1, -1 % 9 is -1,
// then + 9 gives 8. An empty list skips the loop, so nothing is divided by zero.
int WeaponInventory::nextOwned(int from, int step) const {
  const int n = weaponCount();
  for (int i = 1; i <= n; ++i) {
    const int position = ((from + step * i) % n + n) % n;
    if (WeaponSlot* slot = slotAt(position); slot && slot->owned) return position;
  }
  return -1;
}

// Position -1 matches no entry and so hides every weapon.
void WeaponInventory::showOnly(int position) {
  for (int i = 0; i < weaponCount(); ++i)
    if (eng::GameObject* weapon = weaponOrder[i].get()) weapon->setActive(i == position);
}

eng::Routine WeaponInventory::BeginSelectWeapon(int position, bool skipHolster, bool skipDraw) {
  WeaponSlot* next = slotAt(position);
  if (!next) {
    eng::Log::error(
        fmt::format("WeaponInventory: cannot select weapon {}: weaponOrder has no weapon with a "
                    "WeaponSlot there (positions 0..{}); give the position of a listed weapon",
                    position, weaponCount() - 1),
        &gameObject());
    co_return;
  }
  if (!next->owned) {
    eng::Log::info(
        fmt::format("WeaponInventory: weapon {} ({}) is not owned and cannot be selected", position,
                    next->gameObject().path()),
        &gameObject());
    co_return;
  }
  // The right number is not enough: the weapon may be current but hidden, and must then still be
  // drawn.
  const bool inHand = position == currentWeapon && next->gameObject().activeSelf();
  // Choosing the weapon in hand during a switch goes on: it cancels that switch and needs no
  // holster wait, only the draw.
  if (inHand && !switching_) co_return;

  // Each selection keeps its own number in a local. Suppose 5 is waiting when 6 begins: 5 wakes,
  // sees selection_ at 6 and leaves without touching switching_, which now belongs to 6.
  const int selection = ++selection_;
  switching_ = true;
  SetZoom(false);
  WeaponSlot* current = currentSlot();
  if (!inHand && !skipHolster && current && current->gameObject().activeSelf()) {
    co_await eng::waitSeconds(holsterTime);
    if (selection != selection_) co_return;
  }
  // Until the holster wait is over currentWeapon still names the old weapon, so code that reads
  // currentSlot() meanwhile gets the one being put away.
  currentWeapon = position;
  showOnly(position);
  if (!skipDraw) {
    co_await eng::waitSeconds(drawTime);
    if (selection != selection_) co_return;
  }
  switching_ = false;
}

void WeaponInventory::SelectNextWeapon() {
  if (int position = nextOwned(currentWeapon, 1); position >= 0)
    startSequence(BeginSelectWeapon(position, false, false));
}

void WeaponInventory::SelectPreviousWeapon() {
  if (int position = nextOwned(currentWeapon, -1); position >= 0)
    startSequence(BeginSelectWeapon(position, false, false));
}

void WeaponInventory::RecountWeapons() {
  totalWeapons = 0;
  for (int i = 0; i < weaponCount(); ++i)
    if (WeaponSlot* slot = slotAt(i); slot && slot->owned && slot->addsToTotal) ++totalWeapons;
  if (WeaponSlot* current = currentSlot(); current && current->owned) return;
  const int next = nextOwned(currentWeapon, 1);
  if (next < 0) {
    eng::Log::info("WeaponInventory: no weapon is owned; the hand stays empty", &gameObject());
    showOnly(-1);
    return;
  }
  // The weapon in hand is gone: the next one is drawn without putting anything away.
  startSequence(BeginSelectWeapon(next, true, false));
}

void WeaponInventory::DropWeapon(int index) {
  WeaponSlot* slot = slotAt(index);
  if (!slot || !slot->owned || !slot->droppable) {
    eng::Log::info(fmt::format("WeaponInventory: weapon {} is not an owned, droppable weapon; "
                               "nothing dropped",
                               index),
                   &gameObject());
    return;
  }
  if (slot->pickupTemplate.empty()) {
    eng::Log::error(fmt::format("WeaponInventory: weapon {} ({}) cannot be dropped: it has no "
                                "pickupTemplate; set WeaponSlot.pickupTemplate",
                                index, slot->gameObject().path()),
                    &gameObject());
    return;
  }
  const eng::Transform& view = aimOf(gameObject());
  const glm::vec3 forward = view.forward();
  eng::GameObject* pickup = world().scenes().instantiate(
      slot->pickupTemplate, nullptr, view.position() + forward * dropDistance, view.rotation());
  if (!pickup) return;  // logged
  // The pickup points back at this weapon object; the drop leaves the slot's rounds as they are.
  if (auto* item = pickup->getComponentInChildren<WeaponPickupItem>(true)) {
    item->weapon = &slot->gameObject();
    item->weaponNumber = index;
  }
  if (auto* body = pickup->getComponent<eng::Rigidbody>())
    body->setVelocity(forward * dropSpeed + glm::vec3(0, 1, 0));
  // Given up only once the pickup exists: the returns above leave the weapon owned. The recount
  // must come after, since it is what notices that the hand has lost its weapon.
  slot->owned = false;
  RecountWeapons();
}

void WeaponInventory::SetZoom(bool zoomed) {
  WeaponSlot* slot = currentSlot();
  // Only zooming in has conditions; zooming out must work at any time, as it also serves weapon
  // changes and deactivation. Past this line a true `zoomed` implies a slot, which the field of
  // view below relies on.
  if (zoomed && (!slot || !slot->sniper || switching_)) return;
  // Repeats stop here. Zooming in twice would otherwise store the zoomed angle, such as 15, as the
  // unzoomed one, and the view would stay narrow afterwards.
  if (zoomed == zoomed_) return;
  zoomed_ = zoomed;
  if (FirstPersonPlayer* p = player(); p && p->sniperScope3D) p->sniperScope3D->setActive(zoomed);
  if (eng::Camera* view = camera()) {
    if (zoomed) unzoomedFieldOfView_ = view->fieldOfView;
    view->fieldOfView = zoomed ? slot->zoomFieldOfView : unzoomedFieldOfView_;
  }
  // Remembered so that zooming out shows the mesh of the weapon that was zoomed, even if
  // currentWeapon has changed since.
  if (zoomed) zoomedSlot_ = slot;
  if (zoomedSlot_ && zoomedSlot_->weaponMesh) zoomedSlot_->weaponMesh->setActive(!zoomed);
}

void WeaponInventory::ThrowGrenade() {
  for (int i = 0; i < weaponCount(); ++i) {
    if (eng::GameObject* weapon = weaponOrder[i].get()) {
      if (auto* thrower = weapon->getComponent<GrenadeThrower>()) {
        thrower->Throw();
        return;
      }
    }
  }
  eng::Log::info("WeaponInventory: no grenade weapon in weaponOrder; nothing thrown",
                 &gameObject());
}

void WeaponInventory::ShowHitMarker() {
  FirstPersonPlayer* p = player();
  if (!p || !p->hitMarker) return;
  p->hitMarker->setActive(true);
  cancelInvokes();  // a new hit restarts the marker's time
  invoke(&WeaponInventory::HideHitMarker, hitMarkerTime);
}

void WeaponInventory::HideHitMarker() {
  if (FirstPersonPlayer* p = player(); p && p->hitMarker) p->hitMarker->setActive(false);
}

void WeaponInventory::onFirstFrame() {
  // The starting weapon is shown at once, without a draw time. If it is not owned, the recount
  // draws the next owned one instead.
  if (WeaponSlot* start = currentSlot(); start && start->owned) showOnly(currentWeapon);
  RecountWeapons();
}

void WeaponInventory::onPhysicsStep() {
  if (TouchInput::ButtonPressed("SwitchWeapon")) SelectNextWeapon();
  if (TouchInput::ButtonPressed("Zoom")) SetZoom(!zoomed_);
  // The reload runs on the slot, not on the inventory, so it ends when that weapon is put away.
  if (TouchInput::ButtonPressed("Reload"))
    if (WeaponSlot* slot = currentSlot(); slot && !switching_) slot->startSequence(slot->Reload());
  if (TouchInput::ButtonPressed("Grenade")) ThrowGrenade();
}

// Gives the camera its field of view back if it was zoomed. switching_ is cleared because the
// ended sequence no longer can, and MeleeWeapon refuses to swing while it is set.
void WeaponInventory::onDeactivate() {
  SetZoom(false);
  ++selection_;  // the selection sequence ended with the deactivation
  switching_ = false;
}

}  // namespace kit
