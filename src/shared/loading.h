#pragma once
// The loading screen. Activating its object loads SceneName asynchronously, with the progress on
// a bar and as a percentage, and switches to the scene once the load waits for activation (90 %).
// Callers set SceneName first when it differs from the scene data's. A scene that does not exist
// is logged, and the main menu is loaded instead.
#include <string>

#include "platform/runtime/component.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class Loading : public eng::Component {
  ENGINE_CLASS(Loading, eng::Component)

  std::string SceneName = "MainMenu";
  eng::Ref<eng::Image> filler;        // progress bar: fill amount 0 to 1
  eng::Ref<eng::Text> percentageTxt;  // "44%"

  eng::Routine LoadScene();

  static void bind(eng::Binder<Loading>& b);

 protected:
  void onActivate() override;
};
