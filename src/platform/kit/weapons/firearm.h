#pragma once
// A hit-scan firearm on a weapon object beside its WeaponSlot: while the player's trigger is
// pulled it fires rays from the camera, at most fireRate shots a second, each spending a round of
// the magazine. Every ray that strikes something (on the player's shot layers) goes through the
// hit step; a strike on an enemy shows the player's hit marker. An empty magazine reloads by
// itself while reserve ammunition remains.
#include <string>

#include "platform/kit/weapons/trigger.h"
#include "platform/runtime/component.h"

namespace kit {

class WeaponInventory;
class WeaponSlot;

class Firearm : public eng::Component {
  ENGINE_CLASS(Firearm, eng::Component)

  float damage = 20;       // hit points per ray
  float range = 100;       // metres
  float fireRate = 5;      // shots per second
  float spread = 1;        // degrees: rays leave within this angle of the view's centre
  int pellets = 1;         // rays per shot
  bool automatic = false;  // keeps firing while the trigger stays pulled
  eng::Ref<eng::GameObject> muzzleFlash;  // shown for muzzleFlashTime after each shot
  float muzzleFlashTime = 0.05f;          // seconds
  std::string fireSound;                  // clips, on the slot's audio source
  std::string emptySound;

  void HideMuzzleFlash();

  static void bind(eng::Binder<Firearm>& b) {
    b.field("damage", &Firearm::damage);
    b.field("range", &Firearm::range);
    b.field("fireRate", &Firearm::fireRate).positive();
    b.field("spread", &Firearm::spread);
    b.field("pellets", &Firearm::pellets);
    b.field("automatic", &Firearm::automatic);
    b.field("muzzleFlash", &Firearm::muzzleFlash).optional();
    b.field("muzzleFlashTime", &Firearm::muzzleFlashTime);
    b.field("fireSound", &Firearm::fireSound);
    b.field("emptySound", &Firearm::emptySound);
    b.method("HideMuzzleFlash", &Firearm::HideMuzzleFlash);
  }

 protected:
  void onPhysicsStep() override;
  void onDeactivate() override;

 private:
  void fire(WeaponSlot& slot, WeaponInventory* inventory);
  glm::vec3 rayDirection(const eng::Transform& view);

  Trigger trigger_;
  float cooldown_ = 0;  // seconds until the next shot may go
};

}  // namespace kit
