#pragma once
// One weapon of the player's inventory: whether it is owned, its ammunition and magazine, how it
// zooms, swings or is dropped. The weapon's behaviour (Firearm, MeleeWeapon, GrenadeThrower) sits
// on the same object and reads and writes these fields.
#include <string>
#include <vector>

#include "platform/kit/weapons/hit_report.h"
#include "platform/runtime/codec.h"
#include "platform/runtime/component.h"

namespace eng {
class AudioSource;
}

namespace kit {

class WeaponSlot : public eng::Component {
  ENGINE_CLASS(WeaponSlot, eng::Component)

  bool owned = false;
  int weaponNumber = 0;                  // its position in the inventory's weaponOrder
  int ammo = 0;                          // reserve rounds (the grenade weapon: grenades)
  int bulletsLeft = 0;                   // rounds in the magazine
  int magazineSize = 0;                  // 0: no magazine (melee, grenades)
  int maxAmmo = 0;                       // the most reserve rounds it holds
  float reloadTime = 1.5f;               // seconds
  bool sniper = false;                   // zooms with the scope
  float zoomFieldOfView = 15;            // degrees, while zoomed
  eng::Ref<eng::GameObject> weaponMesh;  // hidden while zoomed
  float meleeSwingDelay = 0;  // seconds from the start of a swing to the strike; 0 for firearms
  bool meleeActive = false;   // a swing is under way
  bool droppable = true;
  bool addsToTotal = true;           // counts against the inventory's maxWeapons
  bool dropDuplicates = false;       // the game's weapon pickups keep it; the kit never reads it
  eng::TemplateRef pickupTemplate;   // what DropWeapon throws out
  eng::Ref<eng::AudioSource> audio;  // plays the weapon's sounds
  std::string reloadSound;           // clip

  // Moves rounds from the reserve into the magazine after reloadTime. Does nothing while a reload
  // is under way, with a full magazine or with no reserve left.
  eng::Routine Reload();
  bool reloading() const { return reloading_; }
  bool canReload() const;

  // Plays `clip` once on `audio`, when both are set; at the weapon's place while it is put away.
  void playSound(const std::string& clip);

  // What the latest attack struck (empty: nothing), and how many attacks there were.
  int attacks() const { return attacks_; }
  const std::vector<Strike>& lastStrikes() const { return lastStrikes_; }
  void recordAttack(std::vector<Strike> strikes);

  static void bind(eng::Binder<WeaponSlot>& b);

 protected:
  void onDeactivate() override { reloading_ = false; }  // put away: the reload sequence ended

 private:
  bool reloading_ = false;
  int attacks_ = 0;
  std::vector<Strike> lastStrikes_;
};

}  // namespace kit
