#pragma once
// The grenade weapon: each pull of the trigger (or ThrowGrenade from the inventory) throws one
// grenade from the camera, spending one of the slot's ammo. The thrown grenade is an instance of
// grenadeTemplate whose root carries a Grenade.
#include <string>

#include "platform/kit/weapons/trigger.h"
#include "platform/runtime/codec.h"
#include "platform/runtime/component.h"

namespace kit {

class GrenadeThrower : public eng::Component {
  ENGINE_CLASS(GrenadeThrower, eng::Component)

  eng::TemplateRef grenadeTemplate;
  float throwSpeed = 14;       // metres per second along the view
  float upwardSpeed = 3;       // metres per second added upwards
  float throwInterval = 0.8f;  // seconds between throws
  float spawnDistance = 0.6f;  // metres in front of the camera
  std::string throwSound;      // clip, on the slot's audio source

  // Throws one grenade when the slot has one left and the last throw is throwInterval ago.
  void Throw();

  static void bind(eng::Binder<GrenadeThrower>& b) {
    b.field("grenadeTemplate", &GrenadeThrower::grenadeTemplate);
    b.field("throwSpeed", &GrenadeThrower::throwSpeed);
    b.field("upwardSpeed", &GrenadeThrower::upwardSpeed);
    b.field("throwInterval", &GrenadeThrower::throwInterval);
    b.field("spawnDistance", &GrenadeThrower::spawnDistance);
    b.field("throwSound", &GrenadeThrower::throwSound);
    b.method("Throw", &GrenadeThrower::Throw);
  }

 protected:
  void onPhysicsStep() override;

 private:
  Trigger trigger_;
  double lastThrow_ = -1e9;  // game time
};

}  // namespace kit
