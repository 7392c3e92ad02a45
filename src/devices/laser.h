#pragma once
// A security camera's sight line. Every frame it casts a ray along its forward direction and
// draws its line to what the ray hits (or far ahead). When the ray touches the player it raises
// the alarm once: the line turns to the alert material, the camera stops sweeping and its running
// sound stops, the alarm sounds; EnemySpawn_Wait seconds later the alerted enemies are released
// and the alert view shows, and Alarm_time seconds after detection the alarm and the line end.
// ReactivateCamera puts it back on watch.
#include <string>
#include <vector>

#include "platform/runtime/component.h"

namespace eng {
class LineRenderer;
}

class Laser : public eng::Component {
  ENGINE_CLASS(Laser, eng::Component)

  eng::Ref<eng::LineRenderer> lr;           // first frame: the one on its own object
  eng::Ref<eng::GameObject> Alarm_Enemies;  // inactive until released; carries an audio source
  eng::Ref<eng::GameObject> Camera;         // its animator makes the camera sweep
  eng::Ref<eng::GameObject> CameraAS;       // carries the camera's running sound
  eng::Ref<eng::GameObject> EnemyAlertCam;  // the view shown when the enemies are released
  std::string AlertLineRend_Mat;
  std::string NormalLineRend_Mat;
  float EnemySpawn_Wait = 0;       // seconds from detection to the release of the enemies
  float Alarm_time = 0;            // seconds from detection to the end of the alarm and the line
  float detectRange = 100;         // metres
  std::vector<int> IncludeLayers;  // the layers the sight ray can hit
  bool once = false;               // the alarm has been raised

  void SpawnAlertEnemies();
  void DeactivateAlarm();
  void ReactivateCamera();

  static void bind(eng::Binder<Laser>& b);

 protected:
  void onFirstFrame() override;
  void onFrame() override;

 private:
  void raiseAlarm();
};
