/*
 * Registers the HitZone component with the engine and defines nothing else.
 */
#include "platform/kit/hit_zone.h"

ENGINE_REGISTER(kit::HitZone)
