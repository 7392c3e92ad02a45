#pragma once
// Mesh fracture: one shared FracturableObject breaks objects into box fragments. Shatter hides the
// object's meshes and colliders and puts targetFragmentCount rigid boxes where it stood, filling
// its bounds, each pushed away from the centre with `force`; they are removed after
// fragmentTimeout. The cutting style decides how the bounds are split: RectangularRegular halves
// the largest piece along its longest side, RectangularRandom cuts it there at a random point,
// Random cuts a random piece along a random side.
#include <vector>

#include "platform/runtime/component.h"

namespace kit {
ENGINE_ENUM(FractureCuttingStyle, Random, RectangularRandom, RectangularRegular)
}  // namespace kit

namespace kit {

class FracturableObject : public eng::Component {
  ENGINE_CLASS(FracturableObject, eng::Component)

  // The shared one of the loaded scene: set on creation, empty once it is destroyed.
  static eng::Ref<FracturableObject> Instance;

  int targetFragmentCount = 8;
  float force = 2;            // newton seconds on each fragment
  float fragmentTimeout = 5;  // seconds the fragments stay
  FractureCuttingStyle cuttingStyle = FractureCuttingStyle::Random;
  float fragmentMass = 0.3f;  // kilograms, each

  void Shatter(eng::Ref<eng::GameObject> target);
  int liveFragments() const;

  static void bind(eng::Binder<FracturableObject>& b) {
    b.field("targetFragmentCount", &FracturableObject::targetFragmentCount);
    b.field("force", &FracturableObject::force);
    b.field("fragmentTimeout", &FracturableObject::fragmentTimeout);
    b.field("cuttingStyle", &FracturableObject::cuttingStyle);
    b.field("fragmentMass", &FracturableObject::fragmentMass).positive();
    b.method("Shatter", &FracturableObject::Shatter);
    b.method("liveFragments", &FracturableObject::liveFragments);
  }

 protected:
  void onCreate() override { Instance = this; }
  void onFrame() override;

 private:
  struct Piece {
    glm::vec3 center;  // in the target's rotated frame, metres
    glm::vec3 size;
  };
  std::vector<Piece> cut(const glm::vec3& size);

  struct Fragment {
    eng::Ref<eng::GameObject> object;
    double removeAt;  // game time
  };
  std::vector<Fragment> fragments_;
};

}  // namespace kit
