#pragma once
// The full-screen fade overlay. Every activation shows its image black and fades it out over
// fadeInTime seconds of real time (so it also runs while the game is paused), then deactivates
// the overlay after fadeInTime seconds of scaled game time. A time of 0 or less shows the
// overlay clear at once and deactivates it in the next frame. OnFadeComplete is raised when the
// fade has run its course and the overlay is off.
#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"

namespace eng {
class Image;
}

class Fading : public eng::Component {
  ENGINE_CLASS(Fading, eng::Component)

  float fadeInTime = 1;  // seconds
  eng::EventList OnFadeComplete;

  void SetFadeinTime(float t);
  void DisableFadingImg();

  static void bind(eng::Binder<Fading>& b);

 protected:
  void onActivate() override;

 private:
  eng::Image& image() const;
};
