/*
 * Releases an arrow from the body it sticks in and hands it over to physics.
 */
#include "platform/kit/weapons/stuck_arrow.h"

#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

ENGINE_REGISTER(kit::StuckArrow)

namespace kit {

void StuckArrow::Fall() {
  // Later calls do nothing, so a fallen arrow is not detached again.
  if (falling) return;
  falling = true;
  gameObject().setParent(nullptr, true);
  if (auto* body = getComponent<eng::Rigidbody>()) body->isKinematic = false;
  for (const auto& c : gameObject().components())
    if (auto* collider = dynamic_cast<eng::Collider*>(c.get())) collider->isTrigger = false;
}

}  // namespace kit
