/*
 * Registers AudioCounts with the reflection system, exposing its static counters by name.
 */
#include "platform/audio/audio_counts.h"

ENGINE_REGISTER_STATICS(eng::AudioCounts)
