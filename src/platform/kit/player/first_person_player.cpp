/*
 * Keeps the player's hit points and decides when a life ends. DamagePlayer and HealBy change the
 * points at once, while onFrame catches points written directly, ends the pain fade and slow
 * motion when their times have passed, and notices a revive. Both ways of dying meet in die(), and
 * dead_ keeps it from running again until the points are above 0. Slow motion changes the world's
 * shared time scale, so the scale found at its start is kept and endBulletTime puts it back.
 */
#include "platform/kit/player/first_person_player.h"

#include <algorithm>

#include "platform/audio/audio_source.h"
#include "platform/kit/common/hooks.h"
#include "platform/kit/effects/camera_shake_service.h"
#include "platform/kit/player/player_walker.h"
#include "platform/runtime/log.h"
#include "platform/runtime/scenes.h"

ENGINE_REGISTER(kit::FirstPersonPlayer)

namespace kit {

void FirstPersonPlayer::bind(eng::Binder<FirstPersonPlayer>& b) {
  b.field("hitPoints", &FirstPersonPlayer::hitPoints);
  b.field("maxHitPoints", &FirstPersonPlayer::maxHitPoints);
  b.field("invulnerable", &FirstPersonPlayer::invulnerable);
  b.field("crosshair", &FirstPersonPlayer::crosshair).optional();
  b.field("hitMarker", &FirstPersonPlayer::hitMarker).optional();
  b.field("painFade", &FirstPersonPlayer::painFade).optional();
  b.field("sniperScope3D", &FirstPersonPlayer::sniperScope3D).optional();
  b.field("injectionCutscene", &FirstPersonPlayer::injectionCutscene).optional();
  b.field("keyCardNotice", &FirstPersonPlayer::keyCardNotice).optional();
  b.field("healthPackNotice", &FirstPersonPlayer::healthPackNotice).optional();
  b.field("painFadeSeconds", &FirstPersonPlayer::painFadeSeconds);
  b.field("pickupHealAmount", &FirstPersonPlayer::pickupHealAmount);
  b.field("reticleColor", &FirstPersonPlayer::reticleColor);
  b.field("walker", &FirstPersonPlayer::walker).optional();
  b.field("effectsAudio", &FirstPersonPlayer::effectsAudio).optional();
  b.field("pickupClip", &FirstPersonPlayer::pickupClip);
  b.field("deathClip", &FirstPersonPlayer::deathClip);
  b.field("drowningDeathClip", &FirstPersonPlayer::drowningDeathClip);
  b.field("hitShakeMagnitude", &FirstPersonPlayer::hitShakeMagnitude);
  b.field("bulletTimeScale", &FirstPersonPlayer::bulletTimeScale);
  b.field("bulletTimeActive", &FirstPersonPlayer::bulletTimeActive);
  b.field("levelLoadFadeSeconds", &FirstPersonPlayer::levelLoadFadeSeconds);
  b.method("DamagePlayer", &FirstPersonPlayer::DamagePlayer);
  b.method("HealBy", &FirstPersonPlayer::HealBy);
  b.method("PlayPickupSound", &FirstPersonPlayer::PlayPickupSound);
  b.method("StartBulletTime", &FirstPersonPlayer::StartBulletTime);
  b.method("isDead", &FirstPersonPlayer::isDead);
  b.method("LevelLoadFade", &FirstPersonPlayer::LevelLoadFade);
}

void FirstPersonPlayer::onCreate() {
  if (!walker) walker = getComponent<PlayerWalker>();
  if (!effectsAudio) effectsAudio = getComponent<eng::AudioSource>();
}

void FirstPersonPlayer::DamagePlayer(float amount, eng::Ref<eng::GameObject> /*attacker*/,
                                     bool melee) {
  // The negated test turns away NaN as well as zero and negative amounts; a NaN would stick in the
  // hit points and make every later comparison false.
  if (invulnerable || dead_ || !(amount > 0)) return;
  hitPoints -= amount;
  if (eng::GameObject* fade = painFade.get()) {
    fade->setActive(true);
    // Each further hit sets the end anew from its own time, so fades do not add up.
    painFadeEnds_ = world().time.gameTime + painFadeSeconds;
  }
  if (CameraShakeService* shake = CameraShakeService::Instance.get()) {
    // Scales with the damage but stops growing at 30 points: with hitShakeMagnitude 0.6, a hit of
    // 5 gives 0.3, a hit of 45 gives 1.8, and the same hit in melee 3.6.
    const float magnitude = hitShakeMagnitude * std::min(amount / 10, 3.0f) * (melee ? 2 : 1);
    shake->Shake(magnitude, 10, 0.05f, 0.4f);
  }
  if (hitPoints <= 0) die();
}

void FirstPersonPlayer::HealBy(float amount, bool /*hungerThirst*/) {
  if (dead_ || !(amount > 0)) return;
  // The outer max keeps points that are already above the maximum: with a maximum of 100, healing
  // 25 takes 90 to 100 but leaves 120 at 120.
  hitPoints = std::max(hitPoints, std::min(hitPoints + amount, maxHitPoints));
}

void FirstPersonPlayer::PlayPickupSound() {
  if (eng::AudioSource* audio = effectsAudio.get(); audio && !pickupClip.empty())
    audio->PlayOneShot(pickupClip);
}

void FirstPersonPlayer::StartBulletTime(float seconds) {
  if (dead_ || !(seconds > 0)) return;
  eng::Time& time = world().time;
  // Only the first start records the scale. Recording it again while slowed would save the slow
  // scale as the one to return to.
  if (!slowing_) {
    scaleFound_ = time.timeScale;
    slowing_ = true;
    time.timeScale = bulletTimeScale;
  }
  bulletTimeActive = true;
  // Extending never shortens: with 5 seconds left, a call for 3 changes nothing.
  bulletTimeEnds_ = std::max(bulletTimeEnds_, time.realTime + seconds);
}

void FirstPersonPlayer::endBulletTime() {
  bulletTimeActive = false;
  // Makes repeated calls harmless, as when onDeactivate and onDestroy both come here: the scale is
  // put back at most once per slow motion.
  if (!slowing_) return;
  slowing_ = false;
  bulletTimeEnds_ = 0;
  // Leave the time scale alone if someone else (the pause panel) has changed it since.
  eng::Time& time = world().time;
  if (time.timeScale == bulletTimeScale) time.timeScale = scaleFound_;
}

void FirstPersonPlayer::onFrame() {
  const eng::Time& time = world().time;
  if (slowing_ && (!bulletTimeActive || time.realTime >= bulletTimeEnds_)) endBulletTime();
  if (painFadeEnds_ > 0 && time.gameTime >= painFadeEnds_) {
    painFadeEnds_ = 0;
    if (eng::GameObject* fade = painFade.get()) fade->setActive(false);
  }
  if (dead_ && hitPoints > 0) dead_ = false;  // revived: a new life
  // Catches points that reached 0 without DamagePlayer; invulnerable is not consulted here.
  if (!dead_ && hitPoints <= 0) die();
}

// The time scale outlives scenes: slow motion must not outlive the player.
void FirstPersonPlayer::onDeactivate() {
  endBulletTime();
}
void FirstPersonPlayer::onDestroy() {
  endBulletTime();
}

void FirstPersonPlayer::die() {
  // Set before the hook runs, so damage dealt from inside it returns early instead of starting a
  // second death.
  dead_ = true;
  hitPoints = 0;
  if (hooks().playerDeath) {
    hooks().playerDeath(*this);
    return;
  }
  endBulletTime();
  if (eng::AudioSource* audio = effectsAudio.get()) {
    // The walker sets its drowning flag before it deals the drowning damage, so the flag is
    // already up when that damage is what kills.
    const bool drowned = walker && walker->drowning;
    const std::string& clip = drowned ? drowningDeathClip : deathClip;
    if (!clip.empty()) {
      audio->volume = 1;
      audio->PlayOneShot(clip);
    }
  }
  if (PlayerWalker* w = walker.get()) w->stop();
  startSequence(LevelLoadFade());
}

eng::Routine FirstPersonPlayer::LevelLoadFade() {
  co_await eng::waitSeconds(levelLoadFadeSeconds);
  // Read after the wait, so the scene reloaded is the one active at that moment, not the one the
  // player died in.
  const std::string& scene = world().scenes().activeScene();
  if (scene.empty()) {
    eng::Log::error(
        "the player died but no scene is loaded, so there is nothing to reload; load "
        "a scene with the player in it",
        &gameObject());
    co_return;
  }
  world().scenes().requestLoad(scene);
}

}  // namespace kit
