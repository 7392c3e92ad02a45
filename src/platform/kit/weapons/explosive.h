#pragma once
// Something that blows up: Explode (at once, or `fuse` seconds after Arm) reaches every collider
// within `radius`. Each is reported through the explosion hook; the player among them takes
// damage and rigid bodies are pushed away, both scaled by a falloff of 1 - (d / radius)², d being
// the distance from the centre to the collider's object. Then the object shows its effect, goes
// quiet and removes itself after effectTime.
#include <string>

#include "platform/runtime/component.h"

namespace kit {

class Explosive : public eng::Component {
  ENGINE_CLASS(Explosive, eng::Component)

  float radius = 5;                  // metres
  float damage = 100;                // hit points at the centre
  float force = 10;                  // newton seconds of push at the centre
  float fuse = 3;                    // seconds from Arm to the blast
  eng::Ref<eng::GameObject> effect;  // shown at the blast (particles, flash)
  float effectTime = 1.5f;           // seconds from the blast to the object's removal
  std::string explosionSound;        // clip, played where it goes off
  float shakeMagnitude = 2;          // camera shake when the camera is at the centre

  void Arm();
  void Explode();
  bool exploded() const { return exploded_; }
  void Remove();

  static void bind(eng::Binder<Explosive>& b) {
    b.field("radius", &Explosive::radius);
    b.field("damage", &Explosive::damage);
    b.field("force", &Explosive::force);
    b.field("fuse", &Explosive::fuse);
    b.field("effect", &Explosive::effect).optional();
    b.field("effectTime", &Explosive::effectTime);
    b.field("explosionSound", &Explosive::explosionSound);
    b.field("shakeMagnitude", &Explosive::shakeMagnitude);
    b.method("Arm", &Explosive::Arm);
    b.method("Explode", &Explosive::Explode);
    b.method("exploded", &Explosive::exploded);
    b.method("Remove", &Explosive::Remove);
  }

 private:
  void reach(const glm::vec3& center);
  void goQuiet();

  bool exploded_ = false;
};

}  // namespace kit
