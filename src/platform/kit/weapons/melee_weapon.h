#pragma once
// A melee weapon (the unarmed slot, a knife) beside its WeaponSlot: while the trigger is pulled
// it swings; meleeSwingDelay seconds into a swing it strikes what lies within `reach` of the
// camera, through the same hit step as a shot (marked melee). The slot's meleeActive flag is set
// from the start of a swing until it has recovered.
#include <string>

#include "platform/kit/weapons/trigger.h"
#include "platform/runtime/component.h"

namespace kit {

class WeaponSlot;

class MeleeWeapon : public eng::Component {
  ENGINE_CLASS(MeleeWeapon, eng::Component)

  float damage = 50;           // hit points per strike
  float reach = 1.8f;          // metres from the camera
  float radius = 0.3f;         // metres: the width of the swing
  float recoveryTime = 0.35f;  // seconds from the strike to the end of the swing
  std::string swingSound;      // clip, on the slot's audio source

  eng::Routine Swing();

  static void bind(eng::Binder<MeleeWeapon>& b) {
    b.field("damage", &MeleeWeapon::damage);
    b.field("reach", &MeleeWeapon::reach);
    b.field("radius", &MeleeWeapon::radius);
    b.field("recoveryTime", &MeleeWeapon::recoveryTime);
    b.field("swingSound", &MeleeWeapon::swingSound);
    b.method("Swing", &MeleeWeapon::Swing);
  }

 protected:
  void onPhysicsStep() override;
  void onDeactivate() override;

 private:
  void strike(WeaponSlot& slot);

  Trigger trigger_;
};

}  // namespace kit
