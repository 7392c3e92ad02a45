/*
 * Watches with a ray and keeps one latch, `once`, between sighting and alarm. onFrame redraws the
 * line from each cast and, while the latch is open, passes a hit on the player to raiseAlarm,
 * which closes it and queues SpawnAlertEnemies and DeactivateAlarm. Neither delayed step opens the
 * latch again; ReactivateCamera does.
 */
#include "devices/laser.h"

#include "devices/layer_list.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"
#include "platform/runtime/require.h"

ENGINE_REGISTER(Laser)

// Where the line ends when the ray hits nothing: this far ahead of the laser.
static constexpr float kFarPointDistance = 5000;

void Laser::bind(eng::Binder<Laser>& b) {
  b.field("lr", &Laser::lr).optional();
  b.field("Alarm_Enemies", &Laser::Alarm_Enemies);
  b.field("Camera", &Laser::Camera);
  b.field("CameraAS", &Laser::CameraAS);
  b.field("EnemyAlertCam", &Laser::EnemyAlertCam);
  b.field("AlertLineRend_Mat", &Laser::AlertLineRend_Mat);
  b.field("NormalLineRend_Mat", &Laser::NormalLineRend_Mat);
  b.field("EnemySpawn_Wait", &Laser::EnemySpawn_Wait);
  b.field("Alarm_time", &Laser::Alarm_time);
  b.field("detectRange", &Laser::detectRange).positive();
  b.field("IncludeLayers", &Laser::IncludeLayers).range(0, 31);
  b.field("once", &Laser::once);
  b.method("SpawnAlertEnemies", &Laser::SpawnAlertEnemies);
  b.method("DeactivateAlarm", &Laser::DeactivateAlarm);
  b.method("ReactivateCamera", &Laser::ReactivateCamera);
}

void Laser::onFirstFrame() {
  lr = &eng::require<eng::LineRenderer>(gameObject());
  once = false;
  Alarm_Enemies->setActive(false);
}

void Laser::onFrame() {
  eng::LineRenderer& line = *lr;
  const glm::vec3 origin = transform().position();
  const glm::vec3 forward = transform().forward();
  line.points.resize(2);
  line.points[0] = origin;
  eng::RaycastHit hit;
  // A miss is drawn beyond the ray's own reach: with detectRange 100 the line still runs 5000
  // ahead, yet a player 150 away is not detected.
  if (!eng::Physics::Raycast(origin, forward, detectRange, hit, layerMaskOf(IncludeLayers))) {
    line.points[1] = origin + forward * kFarPointDistance;
    return;
  }
  line.points[1] = hit.point;
  // Without the latch, a player standing in the ray would queue the delayed steps again on each
  // frame.
  if (hit.tag == "Player" && !once) raiseAlarm();
}

void Laser::raiseAlarm() {
  once = true;
  lr->material = AlertLineRend_Mat;
  eng::require<eng::Animator>(*Camera).setEnabled(false);
  eng::require<eng::AudioSource>(*CameraAS).setEnabled(false);
  eng::require<eng::AudioSource>(gameObject()).setEnabled(true);
  // Both delays count from detection: with EnemySpawn_Wait 2 and Alarm_time 10, the alarm ends 8
  // seconds after the enemies appear.
  invoke(&Laser::SpawnAlertEnemies, EnemySpawn_Wait);
  invoke(&Laser::DeactivateAlarm, Alarm_time);
}

void Laser::SpawnAlertEnemies() {
  Alarm_Enemies->setActive(true);
  eng::require<eng::AudioSource>(*Alarm_Enemies).Play();
  EnemyAlertCam->setActive(true);
}

// Only the drawing of the line stops. onFrame goes on casting, and `once`, still true, keeps the
// unseen ray from raising the alarm.
void Laser::DeactivateAlarm() {
  eng::require<eng::AudioSource>(gameObject()).setEnabled(false);
  lr->setEnabled(false);
}

void Laser::ReactivateCamera() {
  once = false;
  lr->material = NormalLineRend_Mat;
  lr->setEnabled(true);
  eng::require<eng::Animator>(*Camera).setEnabled(true);
  eng::require<eng::AudioSource>(*CameraAS).setEnabled(true);
}
