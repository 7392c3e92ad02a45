/*
 * Registers the component that labels a collider with its body part.
 */
#include "platform/kit/weapons/hit_zone.h"

ENGINE_REGISTER(kit::HitZone)
