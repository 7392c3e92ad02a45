#pragma once
// The player: hit points, damage and healing, slow motion, the HUD objects the game shows and
// hides, and the death step. The death step runs once, when the hit points reach 0 (through
// DamagePlayer or a direct write): the game's hook when one is installed, otherwise the kit's
// own: the death sound, the walker stopped, and the active scene reloaded after a fade.
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/value.h"

namespace eng {
class AudioSource;
}

namespace kit {

class PlayerWalker;

class FirstPersonPlayer : public eng::Component {
  ENGINE_CLASS(FirstPersonPlayer, eng::Component)

  float hitPoints = 100;
  float maxHitPoints = 100;  // what ordinary heals fill up to
  bool invulnerable = false;

  // Objects the game shows and hides.
  eng::Ref<eng::GameObject> crosshair;
  eng::Ref<eng::GameObject> hitMarker;
  eng::Ref<eng::GameObject> painFade;  // shown for painFadeSeconds after each hit
  eng::Ref<eng::GameObject> sniperScope3D;
  eng::Ref<eng::GameObject> injectionCutscene;
  eng::Ref<eng::GameObject> keyCardNotice;
  eng::Ref<eng::GameObject> healthPackNotice;
  float painFadeSeconds = 0.35f;

  float pickupHealAmount = 25;          // hit points a health pickup gives
  eng::Color reticleColor{1, 1, 1, 1};  // the crosshair's colour

  eng::Ref<PlayerWalker> walker;  // found on this object when empty

  eng::Ref<eng::AudioSource> effectsAudio;  // found on this object when empty
  std::string pickupClip;
  std::string deathClip;
  std::string drowningDeathClip;

  float hitShakeMagnitude = 0.6f;  // camera shake per 10 hit points of damage (melee: twice)

  float bulletTimeScale = 0.35f;  // the time scale during slow motion
  bool bulletTimeActive = false;  // clearing it ends slow motion at the next frame

  float levelLoadFadeSeconds = 2;  // the kit's own death: seconds before the scene reloads

  // Nothing while invulnerable or dead. `attacker` may be empty.
  void DamagePlayer(float amount, eng::Ref<eng::GameObject> attacker, bool melee);
  // Adds `amount`, up to maxHitPoints. The kit keeps no hunger or thirst of its own: both kinds
  // of heal add the same way. Nothing once dead.
  void HealBy(float amount, bool hungerThirst);
  void PlayPickupSound();
  // Slow motion for `seconds` of real time, then back to the time scale found when it began.
  // Starting it again while active extends it.
  void StartBulletTime(float seconds);
  // From the death step until the hit points are raised above 0 again (a revive).
  bool isDead() const { return dead_; }

  // The kit's own end of a life: waits levelLoadFadeSeconds, then reloads the active scene.
  // A game's death hook that runs after it stops it with stopSequences().
  eng::Routine LevelLoadFade();

  static void bind(eng::Binder<FirstPersonPlayer>& b);

 protected:
  void onCreate() override;
  void onFrame() override;
  void onDeactivate() override;
  void onDestroy() override;

 private:
  void die();
  void endBulletTime();

  bool dead_ = false;
  double painFadeEnds_ = 0;    // game time
  bool slowing_ = false;       // this player set the time scale for slow motion
  float scaleFound_ = 1;       // the time scale when slow motion began
  double bulletTimeEnds_ = 0;  // real time
};

}  // namespace kit
