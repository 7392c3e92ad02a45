#pragma once
// Timed shattering: Delay seconds after its first frame it raises onExplode, breaks each of its
// meshes into fragments with the scene's shared fracture object (the fracture force keeps its last
// value) and plays the break sound. It goes off once.
#include <vector>

#include "platform/kit/effects/fracturable_object.h"
#include "platform/runtime/event_list.h"

namespace eng {
class AudioSource;
}

using ShatterCuttingStyle = kit::FractureCuttingStyle;

class ExplodeThis : public eng::Component {
  ENGINE_CLASS(ExplodeThis, eng::Component)

  float Delay = 0;  // seconds
  ShatterCuttingStyle CuttingStyleOption = ShatterCuttingStyle::Random;
  std::vector<eng::Ref<eng::GameObject>> ShatterMeshes;
  eng::EventList onExplode;
  int TargetFragments = 8;
  float life_Time = 5;  // seconds the fragments stay
  eng::Ref<eng::AudioSource> BreakSFX_AS;
  int TotalShatterMeshes = 0;  // at the explosion

  void TriggerExplode();

  static void bind(eng::Binder<ExplodeThis>& b);

 protected:
  void onFirstFrame() override;
};
