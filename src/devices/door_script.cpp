/*
 * Turns entries to and exits from the volume into animator triggers. Both events go through fire,
 * which also plays the one shared clip. There is no tag check, so any collider sets it off.
 */
#include "devices/door_script.h"

#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/runtime/log.h"

ENGINE_REGISTER(Door_script)

void Door_script::bind(eng::Binder<Door_script>& b) {
  b.field("audioClip", &Door_script::audioClip);
  b.field("animator", &Door_script::animator).optional();
  b.field("enterTriggerParameterName", &Door_script::enterTriggerParameterName);
  b.field("exitTriggerParameterName", &Door_script::exitTriggerParameterName);
}

void Door_script::onFirstFrame() {
  // An animator assigned in the scene data wins over the one on this object; with neither, the
  // error is logged once and the door stays idle.
  if (!animator) animator = getComponent<eng::Animator>();
  if (!animator) eng::Log::error("No animator component on this script!", &gameObject());
}

void Door_script::onTriggerEnter(eng::Collider&) {
  fire(enterTriggerParameterName);
}

void Door_script::onTriggerExit(eng::Collider&) {
  fire(exitTriggerParameterName);
}

void Door_script::fire(const std::string& trigger) {
  eng::Animator* leaf = animator.get();
  // Leaving here skips the sound as well as the animation.
  if (!leaf || trigger.empty()) return;
  leaf->SetTrigger(trigger);
  // The audio source is optional: without one the door moves silently.
  if (auto* source = getComponent<eng::AudioSource>()) source->PlayOneShot(audioClip);
}
