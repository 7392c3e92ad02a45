#pragma once
// An image: a sprite by name, a tint, a fill amount (0 to 1, for bars and radial timers) and an
// alpha cross-fade. The drawn alpha is color.a × currentAlpha().
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/property.h"

namespace eng {

class Image : public Component {
  ENGINE_CLASS(Image, Component)
  std::string sprite;
  Color color;

  void setFillAmount(float amount);  // clamped to 0..1
  Property<Image, float, &Image::setFillAmount> fillAmount{this, 1.0f};

  // Fades the alpha from its current value to `alpha` over `duration` seconds, on real time
  // when `ignoreTimeScale` (so it runs while the game is paused), else on scaled game time.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  float currentAlpha() const;

  static void bind(Binder<Image>& b) {
    b.field("sprite", &Image::sprite);
    b.field("color", &Image::color);
    b.field("fillAmount", &Image::fillAmount);
    b.method("CrossFadeAlpha", &Image::CrossFadeAlpha);
    b.method("currentAlpha", &Image::currentAlpha);
  }

 private:
  double clockNow() const;

  float fadeFrom_ = 1;
  float fadeTo_ = 1;
  double fadeStart_ = 0;
  float fadeDuration_ = 0;
  bool fadeOnRealTime_ = false;
};

}  // namespace eng
