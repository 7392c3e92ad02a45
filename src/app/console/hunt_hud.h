#pragma once
// What the hunting bot sees of the game's HUD (UIController), when the scene has one: whether the
// player's controls are shown, whether the mission has ended, whether the kill counter promises
// more enemies, and the syringe button. A scene without the HUD shows the controls always, never
// ends, promises nothing and has no syringes.
#include <string_view>

#include "platform/runtime/handle.h"

namespace eng {
class World;
}
class UIController;

namespace app {

class HuntHud {
 public:
  explicit HuntHud(const eng::World& world);

  // False while a panel or a cutscene, the syringe's injection among them, hides the controls.
  bool controlsShown() const;
  // Why play is over once the level is completed or failed (the end panel on its way); empty
  // before.
  std::string_view missionEnded() const;
  // The career kill counter is up and shows fewer kills than the level's total: more soldiers
  // are on their way.
  bool moreToCome() const;
  // Presses the syringe button the way a finger would, when it is shown (a syringe is stored);
  // true if it was pressed.
  bool useSyringe() const;

 private:
  eng::Ref<UIController> hud_;
};

}  // namespace app
