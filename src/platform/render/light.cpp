/*
 * Registers the Light component in one source file, outside its header.
 */
#include "platform/render/light.h"

ENGINE_REGISTER(eng::Light)
