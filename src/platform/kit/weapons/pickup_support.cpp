/*
 * Shared helpers for pickups: one recognises the player's colliders, the other plays a clip.
 */
#include "platform/kit/weapons/pickup_support.h"

#include "platform/kit/effects/positional_sound.h"
#include "platform/kit/player/first_person_player.h"
#include "platform/physics/collider.h"

namespace kit {

// The tag is tested first, so tagged objects need no search up the hierarchy.
bool isPlayer(const eng::Collider& other) {
  const eng::GameObject& object = other.gameObject();
  return object.tag() == "Player" || object.getComponentInParent<FirstPersonPlayer>() != nullptr;
}

void playPickupClip(const std::string& clip, const glm::vec3& position) {
  if (!clip.empty()) PositionalSound::PlayAt(clip, position, 0.75f, 1, 1, 1, 500);
}

}  // namespace kit
