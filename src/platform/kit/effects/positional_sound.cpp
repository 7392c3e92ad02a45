/*
 * Builds a temporary object at a given point with an audio source and this component, and starts
 * the clip at once. Each frame the component checks the source and destroys the whole object when
 * nothing plays any more.
 */
#include "platform/kit/effects/positional_sound.h"

#include "platform/audio/audio_source.h"

ENGINE_REGISTER(kit::PositionalSound)

namespace kit {

eng::GameObject* PositionalSound::PlayAt(const std::string& clip, glm::vec3 position, float volume,
                                         float blend, float pitch, float minDistance,
                                         float maxDistance) {
  eng::GameObject* object = eng::World::current().createObject("PositionalSound");
  object->transform().setPosition(position);
  auto* source = object->addComponent<eng::AudioSource>();
  source->clip = clip;
  source->volume = volume;
  source->pitch = pitch;
  auto* sound = object->addComponent<PositionalSound>();
  sound->spatialBlend = blend;
  sound->minDistance = minDistance;
  sound->maxDistance = maxDistance;
  // Set before the first onFrame, which treats an empty source_ as a finished sound and would
  // remove the object.
  sound->source_ = source;
  source->Play();
  return object;
}

void PositionalSound::onFrame() {
  // A clip that could not play (unknown, logged by the source) ends at once.
  if (!source_ || !source_->isPlaying()) world().destroy(&gameObject());
}

}  // namespace kit
