#pragma once
// The board of the demo scene: it keeps its beacons and shows how many of them are lit on its
// caption.
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/ui/text.h"

namespace app {

class DemoBoard : public eng::Component {
  ENGINE_CLASS(DemoBoard, eng::Component)
  std::string title = "Beacons";
  std::vector<eng::Ref<eng::GameObject>> beacons;  // objects with a DemoBeacon
  eng::Ref<eng::Text> caption;

  int litCount() const;
  // Writes "<title>: <lit> of <count> lit" on the caption.
  void Refresh();
  // Puts every beacon out and starts them again (deactivates and activates them).
  void Restart();

  static void bind(eng::Binder<DemoBoard>& b) {
    b.field("title", &DemoBoard::title);
    b.field("beacons", &DemoBoard::beacons);
    b.field("caption", &DemoBoard::caption);
    b.method("litCount", &DemoBoard::litCount);
    b.method("Refresh", &DemoBoard::Refresh);
    b.method("Restart", &DemoBoard::Restart);
  }

 protected:
  void onActivate() override { Refresh(); }
};

}  // namespace app
