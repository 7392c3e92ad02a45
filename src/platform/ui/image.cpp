/*
 * Works out the cross-fade on demand from a start time and two alphas, so it needs no per-frame
 * update.
 */
#include "platform/ui/image.h"

#include <algorithm>

ENGINE_REGISTER(eng::Image)

namespace eng {

void Image::setFillAmount(float amount) {
  fillAmount.store(std::clamp(amount, 0.0f, 1.0f));
}

double Image::clockNow() const {
  const Time& t = world().time;
  return fadeOnRealTime_ ? t.realTime : t.gameTime;
}

void Image::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // Read before the fade fields change, because it is computed from them; a fade begun half-way
  // through another continues without a jump.
  fadeFrom_ = currentAlpha();
  fadeTo_ = alpha;
  // Must come before clockNow(), which picks its clock by this flag.
  fadeOnRealTime_ = ignoreTimeScale;
  fadeStart_ = clockNow();
  fadeDuration_ = std::max(duration, 0.0f);
}

float Image::currentAlpha() const {
  if (fadeDuration_ <= 0) return fadeTo_;
  double progress = std::clamp((clockNow() - fadeStart_) / fadeDuration_, 0.0, 1.0);
  return fadeFrom_ + (fadeTo_ - fadeFrom_) * static_cast<float>(progress);
}

}  // namespace eng
