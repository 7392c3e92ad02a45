/*
 * Runs a blast once, from a fuse or a direct call: Arm schedules Explode, which applies the
 * effects through reach, then plays sound and shake, hides the object and schedules Remove. The
 * exploded_ flag makes later calls do nothing. The object outlives the blast by effectTime so that
 * its effect can be seen.
 */
#include "platform/kit/weapons/explosive.h"

#include <algorithm>
#include <unordered_set>

#include "platform/kit/effects/camera_shake_service.h"
#include "platform/kit/effects/positional_sound.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/kit/weapons/hit_report.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

ENGINE_REGISTER(kit::Explosive)

namespace kit {

void Explosive::Arm() {
  if (!exploded_) invoke(&Explosive::Explode, fuse);
}

void Explosive::Explode() {
  if (exploded_) return;
  exploded_ = true;
  // Drops a fuse still running when Explode was called directly. It must come before Remove is
  // scheduled, or it would cancel the removal too.
  cancelInvokes();
  const glm::vec3 center = transform().position();
  reach(center);
  if (!explosionSound.empty()) PositionalSound::PlayAt(explosionSound, center, 1, 1, 1, 1, 500);
  if (CameraShakeService::Instance && eng::Camera::main()) {
    const float away = glm::distance(eng::Camera::main()->transform().position(), center);
    // Shake reaches three times the blast radius: with radius 5 and the camera 7.5 m away,
    // nearness is 0.5 and a magnitude of 2 becomes 1.
    const float nearness = std::clamp(1 - away / (3 * radius), 0.0f, 1.0f);
    if (nearness > 0) CameraShakeService::Instance->Shake(shakeMagnitude * nearness, 12, 0.05f, 1);
  }
  // Comes after reach, since it turns off this object's colliders and makes its body kinematic.
  goQuiet();
  invoke(&Explosive::Remove, effectTime);
}

void Explosive::reach(const glm::vec3& center) {
  // A player or body may own several colliders; these sets let only the first one found hurt or
  // push it, while the hit report still goes out for each collider.
  std::unordered_set<const FirstPersonPlayer*> hurt;
  std::unordered_set<const eng::Rigidbody*> pushed;
  for (eng::Collider* collider : eng::Physics::OverlapSphere(center, radius)) {
    eng::GameObject& object = collider->gameObject();
    if (object.getComponentInParent<Explosive>() == this) continue;  // its own shape
    const glm::vec3 offset = object.transform().position() - center;
    const float distance = glm::length(offset);
    // With radius 5, an object 3 m away gets 1 - 9/25 = 0.64. The distance is to the object's
    // position, so a large collider can overlap the sphere and still get 0.
    const float falloff =
        radius > 0 ? std::clamp(1 - distance * distance / (radius * radius), 0.0f, 1.0f) : 0.0f;
    if (auto* player = object.getComponentInParent<FirstPersonPlayer>();
        player && hurt.insert(player).second)
      player->DamagePlayer(damage * falloff, &gameObject(), false);
    if (eng::Rigidbody* body = collider->attachedRigidbody(); body && pushed.insert(body).second) {
      // Away from the centre and a little upwards, so bodies on the ground are lifted.
      const glm::vec3 away = distance > 1e-3f ? offset / distance : glm::vec3(0, 1, 0);
      body->AddForce(glm::normalize(away + glm::vec3(0, 0.5f, 0)) * force * falloff,
                     eng::ForceMode::Impulse);
    }
    resolveExplosionHit({collider, this, center, distance, falloff, damage * falloff});
  }
}

void Explosive::goQuiet() {
  for (auto* mesh : gameObject().getComponentsInChildren<eng::MeshRenderer>())
    mesh->setEnabled(false);
  for (auto* collider : gameObject().getComponentsInChildren<eng::Collider>())
    collider->setEnabled(false);
  if (auto* body = getComponent<eng::Rigidbody>()) body->isKinematic = true;
  if (effect) effect->setActive(true);
}

void Explosive::Remove() {
  world().destroy(&gameObject());
}

}  // namespace kit
