/*
 * Registers the AudioListener component class with the engine's reflection system.
 */
#include "platform/audio/audio_listener.h"

ENGINE_REGISTER(eng::AudioListener)
