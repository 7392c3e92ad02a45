#pragma once
// Cutscene mode for as long as its object is active: the player's controls, crosshair and
// markers off, the main camera seeing far, the weapon camera off and the cutscene fog; all back
// to play on deactivation (the far distance stays at the cutscene's). It acts on every activation
// and deactivation, and may end itself after a lifetime.
#include "platform/runtime/component.h"
#include "platform/runtime/event_list.h"

namespace eng {
class Camera;
}
class ReferenceManager;

class CamFarController : public eng::Component {
  ENGINE_CLASS(CamFarController, eng::Component)

  // Written on activation.
  eng::Ref<ReferenceManager> ReferenceManagerInstance;
  eng::Ref<eng::Camera> MainFPSCam;
  eng::Ref<eng::Camera> WeaponCam;
  float initialMainCam_far = 0;  // the main camera's far distance before the cutscene

  bool DeactivateAfter = false;
  float Life_Time = 0;  // seconds, with DeactivateAfter
  eng::EventList OnAnimEnable;
  eng::EventList OnAnimComplete;

  void DeactivateThis();

  static void bind(eng::Binder<CamFarController>& b);

 protected:
  void onActivate() override;
  void onDeactivate() override;
};
