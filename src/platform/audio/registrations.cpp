// Registers the audio classes that have no source file of their own.
#include "platform/audio/audio_counts.h"
#include "platform/audio/audio_listener.h"

ENGINE_REGISTER_STATICS(eng::AudioCounts)
ENGINE_REGISTER(eng::AudioListener)
