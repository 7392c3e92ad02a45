/*
 * Two timers run side by side: the image's alpha fade, which ignores the time scale, and a delayed
 * call that switches the object off.
 */
#include "hud/fading.h"

#include "platform/runtime/require.h"
#include "platform/ui/image.h"

ENGINE_REGISTER(Fading)

void Fading::bind(eng::Binder<Fading>& b) {
  b.field("fadeInTime", &Fading::fadeInTime);
  b.field("OnFadeComplete", &Fading::OnFadeComplete);
  b.method("SetFadeinTime", &Fading::SetFadeinTime);
  b.method("DisableFadingImg", &Fading::DisableFadingImg);
}

void Fading::SetFadeinTime(float t) {
  fadeInTime = t;
}

eng::Image& Fading::image() const {
  return eng::require<eng::Image>(gameObject());
}

void Fading::onActivate() {
  // Non-positive and not-a-number times fade at once.
  const float seconds = fadeInTime > 0 ? fadeInTime : 0;
  eng::Image& img = image();
  // A finished fade leaves the alpha at 0, so it is set back to 1 first.
  img.CrossFadeAlpha(1, 0, true);
  img.CrossFadeAlpha(0, seconds, true);
  invoke(&Fading::DisableFadingImg, seconds);
}

void Fading::DisableFadingImg() {
  // Off before the event, so a listener that activates the overlay again is not undone here.
  gameObject().setActive(false);
  OnFadeComplete.raise();
}
