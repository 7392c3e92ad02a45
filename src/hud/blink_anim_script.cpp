/*
 * Sets up one repeating call on the first frame, and each call flips the object and the state flag
 * together. The period and the audio source are both fetched once during that setup, so a new
 * blink_Delay or another source on the object is not picked up afterwards.
 */
#include "hud/blink_anim_script.h"

#include <fmt/format.h>

#include "platform/audio/audio_source.h"
#include "platform/runtime/log.h"
#include "platform/runtime/world.h"

ENGINE_REGISTER(BlinkAnimScript)

void BlinkAnimScript::bind(eng::Binder<BlinkAnimScript>& b) {
  b.field("HasSound", &BlinkAnimScript::HasSound);
  b.field("ObjectToBlink", &BlinkAnimScript::ObjectToBlink);
  b.field("blink_Delay", &BlinkAnimScript::blink_Delay).positive();
  b.field("BlinkSound_AS", &BlinkAnimScript::BlinkSound_AS).optional();
  b.field("state", &BlinkAnimScript::state);
  b.method("ToggleObjectActivity", &BlinkAnimScript::ToggleObjectActivity);
}

void BlinkAnimScript::onFirstFrame() {
  // Overrides any bound value, so the first call always hides the object.
  state = true;
  const float period = blinkPeriod();
  // The first argument delays the first flip by a full period: with 0.5 the object is hidden at
  // 0.5 s and shown again at 1 s.
  invokeRepeating(&BlinkAnimScript::ToggleObjectActivity, period, period);
  // Replaces whatever the scene assigned to BlinkSound_AS, even with null.
  BlinkSound_AS = ObjectToBlink->getComponent<eng::AudioSource>();
  if (HasSound && !BlinkSound_AS)
    eng::Log::error(fmt::format("BlinkAnimScript has HasSound but {} has no AudioSource to play; "
                                "add one there or clear HasSound",
                                ObjectToBlink->path()),
                    &gameObject());
}

float BlinkAnimScript::blinkPeriod() const {
  if (blink_Delay > 0) return blink_Delay;
  // A period of 0 would make the repeating call spin without end within one frame.
  const float frame = world().time.frameTime;
  eng::Log::error(fmt::format("BlinkAnimScript.blink_Delay is {}; it must be above 0 seconds, so "
                              "the blink steps once a frame ({} s) instead; give a positive delay",
                              blink_Delay, frame),
                  &gameObject());
  return frame;
}

// Follows its own flag rather than the object's real activity. If other code hides the object
// while state is true, the next call hides it again and the one after shows it.
void BlinkAnimScript::ToggleObjectActivity() {
  ObjectToBlink->setActive(!state);
  state = !state;
  if (HasSound && BlinkSound_AS) BlinkSound_AS->PlayOneShot(BlinkSound_AS->clip);
}
