#pragma once
// A beacon of the demo scene: it lights up a delay after it becomes active, counting the frames
// it runs and logging what it does. Deactivating it puts it out and cancels the pending lighting.
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"

namespace app {

class DemoBeacon : public eng::Component {
  ENGINE_CLASS(DemoBeacon, eng::Component)
  std::string label = "beacon";
  float delay = 1;                 // game seconds from activation to lighting up
  eng::Ref<eng::GameObject> glow;  // shown while lit
  int framesActive = 0;            // frames run while active, over its whole life
  bool lit = false;
  eng::EventList onLit;

  // Lights up now (the delayed call).
  void Light();

  static void bind(eng::Binder<DemoBeacon>& b) {
    b.field("label", &DemoBeacon::label);
    b.field("delay", &DemoBeacon::delay);
    b.field("glow", &DemoBeacon::glow).optional();
    b.field("framesActive", &DemoBeacon::framesActive);
    b.field("lit", &DemoBeacon::lit);
    b.field("onLit", &DemoBeacon::onLit);
    b.method("Light", &DemoBeacon::Light);
  }

 protected:
  void onActivate() override;
  void onFrame() override { ++framesActive; }
  void onDeactivate() override;

 private:
  void show(bool on);
};

}  // namespace app
