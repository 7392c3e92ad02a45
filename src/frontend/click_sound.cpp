/*
 * Reads the shared SFX_On flag on each call, so a changed setting applies from the next click.
 */
#include "frontend/click_sound.h"

#include "state/static_variables.h"

void playClickSound(const eng::Ref<eng::AudioSource>& source) {
  if (!StaticVariables::SFX_On) return;
  source->PlayOneShot(source->clip);
}
