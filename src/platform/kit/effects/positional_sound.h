#pragma once
// A one-shot sound at a point in the world: a temporary object with an audio source that plays the
// clip once and removes itself when the clip has ended. Only PlayAt makes these; the spatial
// settings are kept on the component for the front end's mixer.
#include <glm/glm.hpp>
#include <string>

#include "platform/runtime/component.h"

namespace eng {
class AudioSource;
}

namespace kit {

class PositionalSound : public eng::Component {
  ENGINE_CLASS(PositionalSound, eng::Component)

  float spatialBlend = 1;   // 0 flat, 1 fully positional
  float minDistance = 1;    // metres: full volume inside this distance
  float maxDistance = 500;  // metres: silent beyond this distance

  // Plays `clip` once at `position`; returns the temporary object (removed after the clip).
  static eng::GameObject* PlayAt(const std::string& clip, glm::vec3 position, float volume,
                                 float blend, float pitch, float minDistance, float maxDistance);

  static void bind(eng::Binder<PositionalSound>& b) {
    b.field("spatialBlend", &PositionalSound::spatialBlend);
    b.field("minDistance", &PositionalSound::minDistance);
    b.field("maxDistance", &PositionalSound::maxDistance);
  }

 protected:
  void onFrame() override;

 private:
  eng::AudioSource* source_ = nullptr;  // on the same object, which this component removes
};

}  // namespace kit
