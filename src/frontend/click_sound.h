#pragma once
// The front end's button click: the source's own clip, once, and only while sound effects are on.
#include "platform/audio/audio_source.h"

void playClickSound(const eng::Ref<eng::AudioSource>& source);
