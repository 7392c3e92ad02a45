#pragma once
// A decorative door: whatever enters its volume fires one animator trigger and plays its sound,
// whatever leaves fires another. An empty trigger name does nothing (no sound either).
#include <string>

#include "platform/physics/collision_listener.h"
#include "platform/runtime/component.h"

namespace eng {
class Animator;
}

class Door_script : public eng::Component, public eng::CollisionListener {
  ENGINE_CLASS(Door_script, eng::Component)

  std::string audioClip;
  eng::Ref<eng::Animator> animator;  // empty: the one on this object
  std::string enterTriggerParameterName;
  std::string exitTriggerParameterName;

  static void bind(eng::Binder<Door_script>& b);

 protected:
  void onFirstFrame() override;
  void onTriggerEnter(eng::Collider& other) override;
  void onTriggerExit(eng::Collider& other) override;

 private:
  void fire(const std::string& trigger);
};
