#pragma once
// The player's weapons, on the "WeaponsRoot" object under the camera. weaponOrder lists the weapon
// objects (each carries a WeaponSlot); the position in the list is the weapon number: 0 unarmed,
// 1 the tutorial weapon, 2..7 firearms, 8 the grenade weapon. Only the weapon in hand is active.
//
// Selecting is a timed sequence: the weapon in hand is put away over holsterTime, then the new one
// is drawn over drawTime; neither fires meanwhile. A newer selection replaces one under way.
// The touch buttons "SwitchWeapon" (next owned weapon), "Zoom" (sniper scope on and off),
// "Reload" and "Grenade" (throws a grenade without changing weapons) are read every physics step.
#include <vector>

#include "platform/runtime/component.h"

namespace eng {
class Camera;
}

namespace kit {

class FirstPersonPlayer;
class WeaponSlot;

class WeaponInventory : public eng::Component {
  ENGINE_CLASS(WeaponInventory, eng::Component)

  std::vector<eng::Ref<eng::GameObject>> weaponOrder;
  int currentWeapon = 0;        // the position in hand (in scene data: the one drawn at the start)
  int maxWeapons = 9;           // owned weapons that count (addsToTotal) the player can carry
  int totalWeapons = 0;         // owned weapons that count; set by RecountWeapons
  float holsterTime = 0.3f;     // seconds
  float drawTime = 0.3f;        // seconds
  float hitMarkerTime = 0.15f;  // seconds the player's hit marker shows after a hit
  float dropDistance = 1.2f;    // metres in front of the camera where a dropped weapon appears
  float dropSpeed = 4;          // metres per second a dropped weapon is thrown forward at

  // The weapon at `position` comes into the hand. An unowned weapon or a position outside the
  // list is refused (logged). skipHolster: the weapon in hand goes at once; skipDraw: the new one
  // is ready at once.
  eng::Routine BeginSelectWeapon(int position, bool skipHolster, bool skipDraw);
  void SelectNextWeapon();
  void SelectPreviousWeapon();
  // Recounts totalWeapons; when the weapon in hand is no longer owned, draws the next owned one.
  void RecountWeapons();
  // Throws the owned, droppable weapon at `index` out as its pickup template and gives it up.
  void DropWeapon(int index);
  // Sets the sniper zoom: only with a sniper weapon in hand and not while switching.
  void SetZoom(bool zoomed);
  // Throws a grenade with the grenade weapon, whatever is in hand.
  void ThrowGrenade();
  // Shows the player's hit marker for hitMarkerTime.
  void ShowHitMarker();
  void HideHitMarker();

  WeaponSlot* currentSlot() const { return slotAt(currentWeapon); }
  // The slot at `position`, or nullptr outside the list or without a WeaponSlot.
  WeaponSlot* slotAt(int position) const;
  bool switching() const { return switching_; }
  bool zoomed() const { return zoomed_; }
  FirstPersonPlayer* player() const;
  // The player's inventory: the one under the main camera, else the first in the world.
  static WeaponInventory* ofPlayer();
  eng::Camera* camera() const;  // the camera this inventory sits under, else the main camera

  static void bind(eng::Binder<WeaponInventory>& b);

  WeaponInventory();
  ~WeaponInventory() override;

 protected:
  void onFirstFrame() override;
  void onPhysicsStep() override;
  void onDeactivate() override;

 private:
  int weaponCount() const { return static_cast<int>(weaponOrder.size()); }
  // The next owned position after `from` in direction `step` (wrapping), or -1.
  int nextOwned(int from, int step) const;
  void showOnly(int position);

  bool switching_ = false;
  int selection_ = 0;  // numbers selections, so a newer one makes an older one stop
  bool zoomed_ = false;
  float unzoomedFieldOfView_ = 60;
  eng::Ref<WeaponSlot> zoomedSlot_;
};

// What a weapon aims along: the camera of its inventory, else the main camera, else itself.
const eng::Transform& aimOf(const eng::GameObject& weapon);

}  // namespace kit
